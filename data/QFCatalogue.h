#pragma once

// Loads the game's catalogue files from the package into the shared lists of
// QFGameShared: patients from "Config/role.dat" (XML), instruments from
// "Config/Data_Prop.json" and the help pictures of the current patient and
// stage from "Config/Prop_<path>_<stage>.json". A reload replaces a list
// whole; entries are not validated beyond parsing.
class QFCatalogue {
public:
    // Patients; a missing or unparsable file leaves the list as it was.
    static void getRoleItemInfoDatas();
    // Instruments; a missing file gives an empty list.
    static void getPropBaseData();
    // Help pictures of the current patient and stage; missing gives empty.
    static void getHelpImage();
};
