#pragma once
// The baked pack as the developer's tool reads it: the catalog, and the bake's listing of which
// source made each asset.

#include "engine/assets.hpp"
#include "platform/files.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace devtool {

/// One asset as the bake listed it.
struct Listed {
    std::string kind, name;
    std::string source; ///< relative to data/
    std::map<std::string, std::string> extras;
};

struct Pack {
    std::unique_ptr<platform::FolderFiles> files;
    std::unique_ptr<engine::AssetCatalog> catalog;
    std::vector<Listed> listed;
    const Listed* find(std::string_view kind, std::string_view name) const;
};

/// The pack in $VORSA_PACK, or in pack/ beside the tool. Nothing, with the reason in `error`,
/// when it cannot be read.
std::optional<Pack> openPack(std::string& error);

int listCommand(const Pack& pack, const std::vector<std::string>& args);
int sheetCommand(const Pack& pack, const std::vector<std::string>& args);
int checkCommand(const Pack& pack, const std::vector<std::string>& args);
int shotCommand(const Pack& pack, const std::vector<std::string>& args);
int frameCommand(const Pack& pack, const std::vector<std::string>& args);
int routeCommand(const Pack& pack, const std::vector<std::string>& args);
int monkeyCommand(const Pack& pack, const std::vector<std::string>& args);

} // namespace devtool
