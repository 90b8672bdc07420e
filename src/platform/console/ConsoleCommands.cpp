/*
 * Keeps named text commands and runs console lines against them. Execute splits a line on
 * whitespace, looks up the first word and hands the remaining words to that command's handler. The
 * list lives in a module of the current engine, so calls that touch it throw when no engine is
 * running.
 */
#include "platform/console/ConsoleCommands.h"

#include <algorithm>
#include <sstream>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineModule.h"

namespace engine {
namespace {

// Commands are registered by game code per boot, so the registry lives with the engine.
class ConsoleRegistry : public EngineModule {
public:
    std::vector<ConsoleCommands::Command> commands;
};

ConsoleRegistry& Registry() {
    return Engine::Current().Module<ConsoleRegistry>();
}

}  // namespace

void ConsoleCommands::Register(const std::string& name, const std::string& description, Handler handler) {
    // Dropping the old entry first keeps names unique; a command registered again moves to the end
    // of List.
    Unregister(name);
    Registry().commands.push_back({name, description, std::move(handler)});
}

void ConsoleCommands::Unregister(const std::string& name) {
    std::erase_if(Registry().commands, [&](const Command& c) { return c.name == name; });
}

bool ConsoleCommands::Has(const std::string& name) {
    const auto& commands = Registry().commands;
    return std::any_of(commands.begin(), commands.end(), [&](const Command& c) { return c.name == name; });
}

std::vector<ConsoleCommands::Command> ConsoleCommands::List() {
    return Registry().commands;
}

std::vector<std::string> ConsoleCommands::Split(const std::string& line) {
    // Runs of blanks count as one separator and quotes mean nothing: "abi  0-1" gives "abi" and
    // "0-1".
    std::istringstream stream(line);
    std::vector<std::string> words;
    std::string word;
    while (stream >> word) words.push_back(word);
    return words;
}

std::string ConsoleCommands::Execute(const std::string& line) {
    auto words = Split(line);
    if (words.empty()) return "";
    // Copied, because the erase below removes this word from the vector.
    const std::string name = words.front();
    words.erase(words.begin());
    for (const auto& command : Registry().commands) {
        if (command.name != name) continue;
        Handler handler = command.handler;  // the handler may re-register commands
        try {
            return handler(words);
        } catch (const std::exception& e) {
            // A failing handler is logged and also answered as text, so the exception does not
            // reach the caller.
            Debug::LogException(e);
            return std::string("Command failed: ") + e.what();
        }
    }
    return "Unknown command: " + name;
}

}  // namespace engine
