#include "app/AppRunner.h"

int main(int argc, char** argv) {
    app::AppDefaults defaults;
    defaults.programName = "hollowmere";
    defaults.windowTitle = "Hollowmere";
    defaults.firstScene = "Bootstrap";
    return app::RunMain(argc, argv, defaults);
}
