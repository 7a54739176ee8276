#pragma once

// A write cut short (a crash, a kill, a full disk) between writing its temporary file and
// renaming it over the target leaves that temporary file behind. Once at start-up they are
// removed from the folders the game writes: the preferences folder, the game-save folder with
// its subfolders (the battle kept half-way), and the scenarios root with each scenario folder
// (the editor saves there). Only names of the atomic writer's temporary files are touched
// (engine::AtomicFile); backups and damaged copies kept beside the saves stay.
class StaleTemporaryFiles {
public:
    // Returns how many files were removed.
    static int RemoveFromGameFolders();
};
