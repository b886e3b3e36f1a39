#pragma once

#include <QString>

namespace studio {

// The outcome of a rule check or a write that may be refused: ok, or the exact
// message to show.
class Status {
public:
    static Status success() { return Status(); }
    static Status failure(QString message) { return Status(std::move(message)); }
    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const QString& message() const { return message_; }

private:
    Status() = default;
    explicit Status(QString message) : ok_(false), message_(std::move(message)) {}
    bool ok_ = true;
    QString message_;
};

}  // namespace studio
