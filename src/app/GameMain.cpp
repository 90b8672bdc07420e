/*
 * Fills in the game's names, content folder and first scene, then returns RunMain's result as the
 * process status.
 */
#include "app/AppRunner.h"

int main(int argc, char** argv) {
    app::AppDefaults defaults;
    defaults.programName = "hollowmere";
    defaults.windowTitle = "Hollowmere";
    defaults.firstScene = "Bootstrap";
    defaults.organization = "Hollowmere";
    defaults.application = "Hollowmere";
    defaults.contentDir = HOLLOWMERE_CONTENT_DIR;
    return app::RunMain(argc, argv, defaults);
}
