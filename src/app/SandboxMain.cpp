/*
 * Hands RunMain the sandbox's own program and application names, with "Sandbox" as the first
 * scene, and returns its status.
 */
#include "app/AppRunner.h"

int main(int argc, char** argv) {
    app::AppDefaults defaults;
    defaults.programName = "hollowmere-sandbox";
    defaults.windowTitle = "Hollowmere Sandbox";
    defaults.firstScene = "Sandbox";
    defaults.organization = "Hollowmere";
    defaults.application = "Hollowmere Sandbox";
    defaults.contentDir = HOLLOWMERE_CONTENT_DIR;
    return app::RunMain(argc, argv, defaults);
}
