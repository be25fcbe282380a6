#pragma once

namespace keyswing {

// What makes each of the three key-tag modules its own. They are loaded into one menu and share
// one inverse-kinematics runtime, where chain names are one space for all, so no two of them
// share a name; the menu tells which game a tap opens by the name of the hit area.
struct KeyTagNames {
    const char* hitArea;
    const char* tag;
    const char* ring;
    const char* key;
    const char* tagPicture;
    const char* keyPicture;
    const char* iconPicture;
    const char* chain;
    const char* tagBone;
    const char* ringBone;
    const char* keyBone;
};

inline constexpr KeyTagNames kKeyTags[3] = {
    { "mousetrack1", "Keytag1", "Keyring1", "Key1", "keytagimg1", "keyimg1", "iconimg1", "keychain_addition",
        "addition_tag", "addition_ring", "addition_key" },
    { "mousetrack2", "Keytag2", "Keyring2", "Key2", "keytagimg2", "keyimg2", "iconimg2", "keychain_subtraction",
        "subtraction_tag", "subtraction_ring", "subtraction_key" },
    { "mousetrack3", "Keytag3", "Keyring3", "Key3", "keytagimg", "keyimg", "iconimg", "keychain_grouping",
        "grouping_tag", "grouping_ring", "grouping_key" },
};

} // namespace keyswing
