#include "app/AppRunner.h"

int main(int argc, char** argv) {
    app::AppDefaults defaults;
    defaults.programName = "hollowmere-sandbox";
    defaults.windowTitle = "Hollowmere Sandbox";
    defaults.firstScene = "Sandbox";
    return app::RunMain(argc, argv, defaults);
}
