#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// The debug console's command registry. A command gets the words after its name and returns the
// text the console shows. The console (DebugConsole) and the script's console steps run lines
// through Execute.
class ConsoleCommands {
public:
    using Handler = std::function<std::string(const std::vector<std::string>& arguments)>;

    struct Command {
        std::string name;
        std::string description;
        Handler handler;
    };

    // Replaces an earlier command of the same name.
    static void Register(const std::string& name, const std::string& description, Handler handler);
    static void Unregister(const std::string& name);
    static bool Has(const std::string& name);
    static std::vector<Command> List();
    // Runs one line ("abi 0-1"); unknown commands and empty lines answer with a message.
    static std::string Execute(const std::string& line);
    static std::vector<std::string> Split(const std::string& line);
};

}  // namespace engine
