/*
 * Sets up the shared AppContext at start-up and rebuilds its catalogue from the own-systems list.
 * InitializeContext stores the folders and creates them before it reads the settings file and the
 * own-systems index from them.
 */
#include "app/context.h"

#include <optional>

#include "app/startup.h"

namespace kombora {

void InitializeContext(AppContext& context, const AppFolders& folders) {
    context.folders = folders;
    EnsureAppFolders(folders);
    context.Language = ReadStartLanguage(folders.SettingsFile());
    context.ownIndexLoad = LoadOwnSystemIndex(folders.OwnIndexFile(), folders.ownSystemsFolder);
    context.OwnSystemList = context.ownIndexLoad.systems;
    RebuildCatalogue(context);
}

int32_t RebuildCatalogue(AppContext& context) {
    return BuildCatalogue(context.catalogue, context.OwnSystemList,
                          context.folders.ownSystemsFolder, context.FullSystemRowLimit);
}

int32_t RebuildCatalogueKeepingSelection(AppContext& context, int32_t deletedOwn) {
    std::optional<int32_t> selectedOwn;
    if (context.catalogue.IsOwn(context.SelectedSystem)) {
        selectedOwn = context.catalogue.OwnSystemIndex(context.SelectedSystem);
    }
    const int32_t size = RebuildCatalogue(context);
    if (!selectedOwn) return size;
    std::optional<int32_t> entry;
    // Example with deletedOwn 2: own system 1 keeps index 1, own system 5 is looked up as 4, and
    // own system 2 finds no entry, so SelectedSystem becomes -1.
    if (deletedOwn < 0 || *selectedOwn < deletedOwn) {
        entry = context.catalogue.CatalogueIndexOfOwn(*selectedOwn);
    } else if (*selectedOwn > deletedOwn) {
        entry = context.catalogue.CatalogueIndexOfOwn(*selectedOwn - 1);
    }
    context.SelectedSystem = entry.value_or(-1);
    return size;
}

}  // namespace kombora
