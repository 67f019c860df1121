// The online advert rotation of one advert area: an index into that area's address list,
// starting at the first entry. A tick opens the entry at the index and moves on only when the
// index is within the list and the gate opens (the main window probes the definition server,
// the progress window follows the last probe). The list does not wrap: after the last entry a
// tick changes nothing and asks no gate. Constant time per tick.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class AdvertRotation {
public:
    explicit AdvertRotation(QStringList addresses = {}) : addresses_(std::move(addresses)) {}

    // The address to open on this tick, if any.
    std::optional<QString> tick(const std::function<bool()>& gate);
    int index() const { return index_; }

private:
    QStringList addresses_;
    int index_ = 0;
};
