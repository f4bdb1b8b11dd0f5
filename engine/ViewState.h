#pragma once

#include <string>

// What the frame reads of the typing view to set its check marks, title and saved settings. It
// changes the view only through the view's own operations.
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

protected:
    ~ViewState() = default;
};
