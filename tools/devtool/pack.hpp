#pragma once
// The baked pack as the developer's tool reads it: the catalog, and the bake's listing of which
// source made each asset.

#include "engine/assets.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace devtool {

/// Files of a folder on disk.
class FolderFiles : public engine::ReadFiles {
public:
    explicit FolderFiles(std::filesystem::path root) : root_(std::move(root)) {}
    std::optional<std::string> read(std::string_view path) override;
    std::optional<std::string> readRange(std::string_view path, std::size_t offset,
                                         std::size_t length) override;

private:
    std::filesystem::path root_;
};

/// One asset as the bake listed it.
struct Listed {
    std::string kind, name;
    std::string source; ///< relative to data/
    std::map<std::string, std::string> extras;
    std::string folder() const { return source.substr(0, source.find('/')); }
};

struct Pack {
    std::unique_ptr<FolderFiles> files;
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

} // namespace devtool
