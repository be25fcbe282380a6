#pragma once

#include <optional>
#include <string>

namespace platform {
class BitmapData;
class File;
}

// The names and files of the drawing activity's pages: the picture names, the autosave folder,
// the save dialog's name rules, and PNG files written whole or not at all.
namespace kreatief {

inline constexpr int kGalleryPages = 3;
inline constexpr int kItemsPerPage = 12;

// The autosave folder, below the documents folder.
inline constexpr const char* autosavefolder = "Android/data/air.com.kestrum.tavio.vum/files/autosave/kreatief/";
// The folder the save dialog writes to, below the documents folder.
inline constexpr const char* kSaveFolder = "mypics/";

// "p" page "i" item: gallery page 2, item 7 is "p2i7".
std::string pictureName(int page, int item);
// (page - 1) x 12 + item.
int pictureNumber(int page, int item);
// "img", the picture number, "_", day, "-", month, "-", year, none with leading zeros.
std::string defaultSaveName(int imgnum, int day, int month, int year);
// The name as typed, with ".png" after it unless it holds ".png" already.
std::string saveFileName(const std::string& typed);
// The characters typing may put into the name.
inline constexpr const char* kNameCharacters = "a-zA-Z0-9_\\-";
// Whether a name is one file in the folder it is written to, not a path out of it.
bool plainFileName(const std::string& name);

// The page's autosave file.
platform::File autosaveFile(const std::string& picname);
// Where an autosave that could not be decoded is moved, beside it, under a name not taken yet.
platform::File asideFile(const std::string& picname);

// Encodes the picture as PNG with fast compression and writes it whole through a temporary file
// and a rename: the file that was there stays as it was unless the new one is complete. False on
// any failure.
bool writePng(const platform::BitmapData& picture, const platform::File& file);

} // namespace kreatief
