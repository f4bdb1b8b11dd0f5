#pragma once

#include <string>

// What the frame and the window read of the typing view: the check marks, the title and the
// saved settings come from it, and so does what an assistive technology is told. Read-only: the
// view changes only through its own operations.
class ViewState {
public:
    virtual int Mode() const = 0;  // a ViewMode
    // The catalogue index of the running entry; -1 before the first lesson start.
    virtual int LessonIndex() const = 0;
    virtual const std::u16string& LayoutPath() const = 0;
    // The display name of the running entry; empty while no account is loaded.
    virtual std::u16string EntryTitle() const = 0;
    virtual bool KeyboardShown() const = 0;
    virtual bool PictureShown() const = 0;
    virtual bool SoundOn() const = 0;
    virtual bool WrongKeysMarked() const = 0;

    // The line to type and its correctly typed beginning; empty while idle.
    virtual const std::u16string& ExerciseLine() const = 0;
    virtual const std::u16string& TypedText() const = 0;
    // What is shown in place of the line while there is nothing to type.
    virtual const std::u16string& IdleMessage() const = 0;
    // The last result's three lines, as the result screen shows them.
    virtual const std::u16string& LineSpeedText() const = 0;
    virtual const std::u16string& AverageSpeedText() const = 0;
    virtual const std::u16string& ErrorsText() const = 0;
    // Shown below them for a line outside the course that has more to say; empty otherwise.
    virtual const std::u16string& ResultNote() const = 0;

protected:
    ~ViewState() = default;
};
