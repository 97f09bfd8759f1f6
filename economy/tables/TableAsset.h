#pragma once

#include <optional>
#include <string>
#include <vector>

/// A balance table as the game holds it: the rows as authored and the list the game reads.
template <typename Row>
struct TableAsset {
    std::string SheetName;                      ///< source spreadsheet (import setting)
    std::string WorksheetName;                  ///< worksheet inside it (import setting)
    std::optional<std::vector<Row>> dataArray;  ///< rows in sheet order; absent when nothing was imported
    std::vector<Row> dataList;                  ///< built by OnEnable; what the game reads

    /// Called whenever the asset is loaded. Rebuilds `dataList` from scratch in array order, so rows
    /// edited in `dataArray` since the last enable show up; an absent array becomes an empty one.
    void OnEnable() {
        if (!dataArray) {
            dataArray.emplace();
        }
        dataList.assign(dataArray->begin(), dataArray->end());
    }
};
