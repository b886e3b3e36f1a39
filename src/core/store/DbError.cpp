/*
 * Carries a failed statement and the driver's text. It turns that text into an operator message by
 * testing known patterns in a fixed order.
 */
#include "core/store/DbError.h"

#include "core/store/Schema.h"

#include <QRegularExpression>

namespace studio {

// what() holds the driver text followed by the statement in square brackets.
DbError::DbError(QString statement, QString driverText)
    : std::runtime_error((driverText + QStringLiteral(" [") + statement + u']').toStdString()),
      statement_(std::move(statement)),
      driverText_(std::move(driverText)) {}

QString DbError::userMessage() const {
    // Width checks are named "w_<table>_<column>_<width>" so a too long text can be
    // told in words.
    static const QRegularExpression width(QStringLiteral("w_([a-z0-9]+)__([a-z0-9_]+)__([0-9]+)"));
    // A driver text containing "w_dd__bz__20" captures dd, bz and 20, which give the column's
    // caption and the limit of 20.
    const auto m = width.match(driverText_);
    if (m.hasMatch()) {
        return QStringLiteral("“%1”的内容太长了，最多只能有%2个字。")
            .arg(schema::columnCaption(m.captured(1), m.captured(2)), m.captured(3));
    }
    if (driverText_ == u"stale goods lines")
        return QStringLiteral("该定单的商品已在其他窗口修改过，请关闭后重新打开该定单。");
    if (driverText_.contains(QLatin1String("UNIQUE constraint failed")))
        return QStringLiteral("要保存的编号已经存在，不能重复。");
    // These are plain substring tests, so the first that matches decides; any text containing
    // "disk" or "full" reads as a disk failure.
    if (driverText_.contains(QLatin1String("database is locked")) ||
        driverText_.contains(QLatin1String("busy")))
        return QStringLiteral("数据库正被另一个程序使用，请稍后再试。");
    if (driverText_.contains(QLatin1String("disk")) || driverText_.contains(QLatin1String("full")))
        return QStringLiteral("磁盘已满或无法写入，数据没有保存。");
    return QStringLiteral("数据库操作失败：") + driverText_;
}

}  // namespace studio
