#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The course folders of keyboards the desktop describes, under
// $XDG_DATA_HOME/orvanta-tavrin/keyboards/NAME/ (NAME as "de(neo)"), in the format of the
// folders beside the program. A folder is built when it is missing and built again when what
// it was made from changed: the program's version, the keyboard descriptions (xkb-data), the
// language's texts. What it was made from is kept beside it, in NAME.source.

// The keyboard a layout path names ("xkb:de(neo)" gives "de(neo)"); nothing for a path of
// another kind or a name that is not a keyboard's.
std::optional<std::string> KeyboardOfLayoutPath(std::u16string_view layoutPath);

// Where keyboard `name`'s course folder is, built or not, ending in '/'; empty when there is no
// home folder to keep it in.
std::filesystem::path KeyboardFolderOf(const std::string& name);

// The folder of keyboard `name`'s course, ending in '/', built if need be from the keyboard
// descriptions and the language texts of `programFolder`'s "languages" folder. Nothing, with
// `error` saying why for the learner, when the keyboard is unknown, cannot be taught yet, does
// not compile, or the folder cannot be written.
std::optional<std::filesystem::path> KeyboardCourseFolder(
    const std::string& name, const std::filesystem::path& programFolder, std::string& error);
