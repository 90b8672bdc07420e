/*
 * Registers the spreadsheet-filled asset type with the engine's type registry.
 */
#include "tables/GoogleCSVDataAsset.h"

HM_REGISTER(GoogleCSVDataAsset);
