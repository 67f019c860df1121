// The status list of a download batch: keyed rows (the key and the text of a row are its URL)
// with keyed, coloured sub-items ("title", "progress"). The progress window implements it with
// its report-style list; the fetcher and the scheduler only write to it. An implementation
// throws AppError when a row or sub-item is missing or a row key is already present, as the
// list control did; the writers decide whether that matters.
#pragma once

#include <QString>

// A text colour as red, green and blue from 0 to 255.
struct StatusColour {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const StatusColour&, const StatusColour&) = default;
};

namespace statusColour {
constexpr StatusColour black{0, 0, 0};
constexpr StatusColour blue{0, 0, 255};
constexpr StatusColour red{255, 0, 0};
} // namespace statusColour

class StatusList {
public:
    virtual ~StatusList() = default;
    virtual void clearRows() = 0;
    // Adds a row with this key and text, its sub-items empty and black.
    virtual void addRow(const QString& key, const QString& text) = 0;
    virtual void setSubItem(const QString& rowKey, const QString& subKey, const QString& text,
        StatusColour colour = statusColour::black) = 0;
};
