// Writes the game's sounds: hollowmere-synth <folder> makes <folder>/Sounds/*.wav and
// <folder>/Music/*.wav, the same bytes on every run, and lists them in <folder>/sounds.list.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "SoundBank.h"
#include "WavFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    long total = 0;
    int count = 0;
    std::string list;
    for (const synth::Recipe& recipe : synth::SoundBank::All()) {
        const std::string path = (root / recipe.folder / (recipe.name + ".wav")).string();
        std::string error;
        const long size = synth::WavFile::Write(path, recipe.make(), error);
        if (size < 0) {
            std::fprintf(stderr, "hollowmere-synth: %s\n", error.c_str());
            return 1;
        }
        total += size;
        ++count;
        list += recipe.folder + "/" + recipe.name + ".wav " + std::to_string(size) + "\n";
    }
    // Written last: the build takes its presence as "every sound is there".
    std::ofstream(root / "sounds.list", std::ios::trunc) << list;
    std::printf("hollowmere-synth: %d sounds, %ld bytes in %s\n", count, total, root.string().c_str());
    return 0;
}
