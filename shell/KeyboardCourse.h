#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "courseware/KeyboardCourse.h"

// The course folders of keyboards the desktop describes, under
// $XDG_DATA_HOME/orvanta-tavrin/keyboards/NAME/ (NAME as "de(neo)"), in the format of the
// folders beside the program. A folder is built when it is missing and built again when what
// it was made from changed: the program's version, the keyboard descriptions (xkb-data), the
// language's texts and the dictionaries installed for it. What it was made from is kept beside
// it, in NAME.source. The course is the one `orvanta-course generate` writes.

// The keyboard a layout path names ("xkb:de(neo)" gives "de(neo)"); nothing for a path of
// another kind or a name that is not a keyboard's.
std::optional<std::string> KeyboardOfLayoutPath(std::u16string_view layoutPath);

// Where keyboard `name`'s course folder is, built or not, ending in '/'; empty when there is no
// home folder to keep it in.
std::filesystem::path KeyboardFolderOf(const std::string& name);

// Where the courses' texts come from: `programFolder`'s "languages" folder and the system's
// dictionaries.
courseware::CourseSources KeyboardCourseSources(const std::filesystem::path& programFolder);

// The folder of keyboard `name`'s course, ending in '/', when it is built and still what
// `sources` and the keyboard descriptions would build; nothing otherwise. It reads neither the
// keyboard list nor a keymap, so a lesson start can ask it.
std::optional<std::filesystem::path> CurrentKeyboardFolder(
    const std::string& name, const courseware::CourseSources& sources);

// The folder of keyboard `name`'s course, ending in '/', built if need be from the keyboard
// descriptions and the texts of `sources`. Nothing, with `error` saying why for the learner,
// when the keyboard is unknown, cannot be taught yet, does not compile, or the folder cannot be
// written. Safe to run off the GUI thread: it uses no Qt.
std::optional<std::filesystem::path> KeyboardCourseFolder(const std::string& name,
                                                          const courseware::CourseSources& sources,
                                                          std::string& error);
// The same with the texts beside the program at `programFolder`.
std::optional<std::filesystem::path> KeyboardCourseFolder(
    const std::string& name, const std::filesystem::path& programFolder, std::string& error);
