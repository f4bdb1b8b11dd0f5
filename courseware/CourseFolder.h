#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "courseware/Course.h"

// A course as the files of a layout folder: UTF-16 LE with a byte order mark, every line ended
// by CR LF. The folder is written whole beside its place and renamed into it, so a crash leaves
// the old folder or the new one, never half a course.
namespace courseware {

std::string EncodeLines(const std::vector<Text>& lines);

// Throws std::filesystem::filesystem_error when the folder cannot be written.
void WriteCourseFolder(const CourseFiles& files, const std::filesystem::path& folder);

}  // namespace courseware
