/*
 * Turns the page-* meta tags of a filled report page into a ReportPage. readPage gathers the tags
 * through metaTags, which decodes each content attribute with htmlUnescape, then hands page-size
 * and page-margins to readSize and readMargins. Each reader writes into the page only when the
 * whole value is accepted, so a rejected value leaves the defaults in place and readPage adds one
 * line to problems. footerFor later puts page numbers into the stored footer.
 */
#include "core/reports/ReportPage.h"

#include <QHash>
#include <QRegularExpression>

namespace studio::reports {

namespace {

struct NamedSize {
    const char* name;
    double width;
    double height;
};

// Sizes in millimetres of the upright sheet, width first. readSize matches these names without
// regard to case and stores the table's spelling, so "a4" is kept as "A4".
constexpr NamedSize kSizes[] = {{"A3", 297, 420}, {"A4", 210, 297},         {"A5", 148, 210},
                                {"B5", 176, 250}, {"Letter", 215.9, 279.4}, {"receipt", 241, 140}};

// Attribute values may be double-quoted, single-quoted or bare, giving captures 2, 3 and 4. Only
// tags whose name starts with "page-" and that have a content attribute are kept. Two tags with
// the same name keep the later one, since QHash::insert overwrites.
QHash<QString, QString> metaTags(const QString& html) {
    static const QRegularExpression meta(QStringLiteral(R"(<meta\b([^>]*)>)"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression attribute(
        QStringLiteral(R"re(([A-Za-z][\w-]*)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))re"));
    QHash<QString, QString> tags;
    for (auto m = meta.globalMatch(html); m.hasNext();) {
        const QString attributes = m.next().captured(1);
        QString name;
        QString content;
        bool hasContent = false;
        for (auto a = attribute.globalMatch(attributes); a.hasNext();) {
            const auto am = a.next();
            QString value = am.captured(2);
            // A capture that did not take part is null, while content="" is empty but not null, so
            // an empty quoted value is kept instead of falling through to the next capture.
            if (value.isNull()) value = am.captured(3);
            if (value.isNull()) value = am.captured(4);
            const QString key = am.captured(1).toLower();
            if (key == u"name") name = value.trimmed().toLower();
            if (key == u"content") {
                content = htmlUnescape(value);
                hasContent = true;
            }
        }
        // Setting hasContent separately keeps content="" as a tag. readPage then judges it, and an
        // empty page-size or page-margins fails to parse.
        if (name.startsWith(u"page-") && hasContent) tags.insert(name, content);
    }
    return tags;
}

bool readSize(const QString& text, ReportPage& page) {
    const QString t = text.trimmed();
    for (const NamedSize& s : kSizes) {
        if (t.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0) {
            page.sizeName = QLatin1String(s.name);
            page.widthMm = s.width;
            page.heightMm = s.height;
            return true;
        }
    }
    // Accepts "WxH" with x, × or * between the numbers, optional decimals and an optional "mm".
    // For example, "210 x 99mm" gives 210 by 99.
    static const QRegularExpression mm(
        QStringLiteral(R"(^(\d+(?:\.\d+)?)\s*[x×*]\s*(\d+(?:\.\d+)?)\s*(?:mm)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = mm.match(t);
    if (!m.hasMatch()) return false;
    const double w = m.captured(1).toDouble();
    const double h = m.captured(2).toDouble();
    // Each side must lie between 20 and 2000 mm, so "10x99" is rejected and the page keeps its
    // earlier size.
    if (w < 20 || h < 20 || w > 2000 || h > 2000) return false;
    page.sizeName.clear();
    page.widthMm = w;
    page.heightMm = h;
    return true;
}

bool readMargins(const QString& text, ReportPage& page) {
    // simplified() collapses the whitespace and every "mm" is removed, so "10mm  5mm 10 5" becomes
    // four values.
    const QStringList parts =
        text.simplified().remove(QStringLiteral("mm")).split(u' ', Qt::SkipEmptyParts);
    QList<double> values;
    for (const QString& p : parts) {
        bool ok = false;
        const double v = p.toDouble(&ok);
        // Any value outside 0 to 100, or one that is not a number, rejects the whole tag. No value
        // at all leaves the list empty and fails the size check below.
        if (!ok || v < 0 || v > 100) return false;
        values << v;
    }
    // One value serves all four sides. Two or three values fail, since only one or four are read,
    // in the order top, right, bottom, left.
    if (values.size() == 1) values = {values[0], values[0], values[0], values[0]};
    if (values.size() != 4) return false;
    page.marginTopMm = values[0];
    page.marginRightMm = values[1];
    page.marginBottomMm = values[2];
    page.marginLeftMm = values[3];
    return true;
}

}  // namespace

QString ReportPage::footerFor(int page, int pages) const {
    QString text = footer;
    // Spaces inside the braces are allowed, as in "{{ @page }}". "@page" must be followed directly
    // by spaces and "}}", so it never eats the start of "{{@pages}}".
    static const QRegularExpression pageToken(QStringLiteral(R"(\{\{\s*@page\s*\}\})"));
    static const QRegularExpression pagesToken(QStringLiteral(R"(\{\{\s*@pages\s*\}\})"));
    text.replace(pageToken, QString::number(page));
    text.replace(pagesToken, QString::number(pages));
    return text;
}

ReportPage readPage(const QString& html, QStringList* problems) {
    ReportPage page;
    const auto tags = metaTags(html);
    auto complain = [&](const QString& tag) {
        if (problems)
            problems->append(
                QStringLiteral("页面设置 %1=\"%2\" 无法识别").arg(tag, tags.value(tag)));
    };
    // A tag that is absent is not a problem; only one that is present and unreadable is listed.
    if (tags.contains(QStringLiteral("page-size")) &&
        !readSize(tags.value(QStringLiteral("page-size")), page))
        complain(QStringLiteral("page-size"));
    if (tags.contains(QStringLiteral("page-orientation"))) {
        // landscape only sets the flag. widthMm and heightMm stay those of the upright sheet.
        const QString o = tags.value(QStringLiteral("page-orientation")).trimmed().toLower();
        if (o == u"landscape")
            page.landscape = true;
        else if (o != u"portrait")
            complain(QStringLiteral("page-orientation"));
    }
    if (tags.contains(QStringLiteral("page-margins")) &&
        !readMargins(tags.value(QStringLiteral("page-margins")), page))
        complain(QStringLiteral("page-margins"));
    // An absent footer tag gives an empty footer.
    page.footer = tags.value(QStringLiteral("page-footer")).trimmed();
    return page;
}

// Returns the text untouched when it has no '&'. Each entity must end in ';'. Otherwise the text
// between matches is copied as is, and each match is replaced or left exactly as written.
QString htmlUnescape(const QString& text) {
    if (!text.contains(u'&')) return text;
    static const QRegularExpression entity(QStringLiteral(R"(&(#x[0-9A-Fa-f]+|#\d+|[A-Za-z]+);)"));
    static const QHash<QString, QString> named = {{QStringLiteral("amp"), QStringLiteral("&")},
                                                  {QStringLiteral("lt"), QStringLiteral("<")},
                                                  {QStringLiteral("gt"), QStringLiteral(">")},
                                                  {QStringLiteral("quot"), QStringLiteral("\"")},
                                                  {QStringLiteral("apos"), QStringLiteral("'")},
                                                  {QStringLiteral("nbsp"), QString(QChar(0xa0))}};
    QString out;
    qsizetype last = 0;
    for (auto it = entity.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        const QString body = m.captured(1);
        QString replacement = m.captured(0);
        if (body.startsWith(u"#x") || body.startsWith(u"#X")) {
            bool ok = false;
            const uint code = body.mid(2).toUInt(&ok, 16);
            // A code of 0, above 0x10FFFF, or too large for toUInt keeps the entity as typed.
            // "&#20013;" becomes one character, and a code above 0xFFFF becomes a surrogate pair.
            if (ok && code > 0 && code <= 0x10FFFF)
                replacement = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        } else if (body.startsWith(u'#')) {
            bool ok = false;
            const uint code = body.mid(1).toUInt(&ok);
            if (ok && code > 0 && code <= 0x10FFFF)
                replacement = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        } else if (named.contains(body)) {
            replacement = named.value(body);
        }
        out += replacement;
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

}  // namespace studio::reports
