#pragma once

// A decoded picture. A file that did not decode still gives a Picture, of size 0 x 0.
class Picture {
public:
    virtual ~Picture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};
