#pragma once

#include <string>
#include <vector>

#include "platform/assets/DataAsset.h"
#include "platform/assets/TypeRegistry.h"

// A data asset whose values are filled from spreadsheet sheets by an authoring action. The running
// game only reads the stored values.
class GoogleCSVDataAsset : public engine::DataAsset {
public:
    using Table = std::vector<std::vector<std::string>>;

    // The spreadsheet and the sheets to read, in order.
    std::string tableID;
    std::vector<int> sheetIds{0};

    // One call per sheet with that sheet's rows of cells; row 0 is the header.
    virtual void OnTableParsed(int sheetId, const Table& table) = 0;
    virtual void OnParsingStarted() {}

    static void DescribeFields(engine::FieldTable<GoogleCSVDataAsset>& f) {
        f.Field("tableID", &GoogleCSVDataAsset::tableID).Field("sheetIds", &GoogleCSVDataAsset::sheetIds);
    }
};
