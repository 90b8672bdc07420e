#pragma once

#include <string>

namespace engine {

// Names of material properties turned into small integer ids, so effects can look them up once
// and set them every frame without string work. Ids are stable for the whole process.
class Shader {
public:
    static int PropertyToID(const std::string& name);
    // "" for an id no name was given.
    static const std::string& PropertyName(int id);
};

}  // namespace engine
