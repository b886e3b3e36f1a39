/*
 * Fills an HTML report template written in a {{name}} / {{#section}} / {{^inverted}} /
 * {{/section}} syntax from ReportData. tokenize splits the text into literal and tag tokens, and
 * parse nests them into a tree while collecting structural errors. Filler walks the tree twice.
 * The checking pass enters every section exactly once with no real row, so every name is looked up
 * and unknown names are gathered. The real pass writes the escaped HTML, and readPage then reads
 * the page settings from the result.
 */
#include "core/reports/ReportFill.h"

#include <QDate>
#include <QRegularExpression>
#include <optional>
#include <vector>

namespace studio::reports {

namespace {

struct Token {
    enum Kind { Text, Value, Open, OpenInverted, Close } kind;
    QString text;  // literal text, or the trimmed name
};

struct Node {
    enum Kind { Text, Value, Section, Inverted } kind;
    QString text;
    std::vector<Node> children;
};

// For example, "A{{ # lines }}B" gives Text "A", Open "lines", Text "B". A "{{" with no closing
// "}}" records an error quoting up to 30 characters, and the rest of the source is kept as literal
// text.
std::vector<Token> tokenize(const QString& source, QStringList& errors) {
    std::vector<Token> tokens;
    qsizetype pos = 0;
    while (pos < source.size()) {
        const qsizetype open = source.indexOf(QStringLiteral("{{"), pos);
        if (open < 0) {
            tokens.push_back({Token::Text, source.mid(pos)});
            break;
        }
        const qsizetype close = source.indexOf(QStringLiteral("}}"), open + 2);
        if (close < 0) {
            errors << QStringLiteral("“{{”没有对应的“}}”：%1").arg(source.mid(open, 30));
            tokens.push_back({Token::Text, source.mid(pos)});
            break;
        }
        if (open > pos) tokens.push_back({Token::Text, source.mid(pos, open - pos)});
        QString name = source.mid(open + 2, close - open - 2).trimmed();
        Token::Kind kind = Token::Value;
        if (name.startsWith(u'#')) kind = Token::Open;
        if (name.startsWith(u'^')) kind = Token::OpenInverted;
        if (name.startsWith(u'/')) kind = Token::Close;
        // The marker is dropped and the name trimmed again, so "{{# x}}" and "{{#x}}" name the
        // same section.
        if (kind != Token::Value) name = name.mid(1).trimmed();
        tokens.push_back({kind, name});
        pos = close + 2;
    }
    return tokens;
}

// Recursive. closing is the name of the open section, or a null string at top level. A close tag
// with any other name is reported and skipped rather than ending an outer section. For example,
// {{#a}}{{#b}}{{/a}} reports an extra {{/a}}, then b unclosed, then a unclosed.
std::vector<Node> parse(const std::vector<Token>& tokens, size_t& i, const QString& closing,
                        QStringList& errors) {
    std::vector<Node> nodes;
    while (i < tokens.size()) {
        const Token& t = tokens[i++];
        switch (t.kind) {
            case Token::Text:
                nodes.push_back({Node::Text, t.text, {}});
                break;
            case Token::Value:
                nodes.push_back({Node::Value, t.text, {}});
                break;
            case Token::Open:
            case Token::OpenInverted: {
                Node section{t.kind == Token::Open ? Node::Section : Node::Inverted, t.text, {}};
                section.children = parse(tokens, i, t.text, errors);
                nodes.push_back(std::move(section));
                break;
            }
            case Token::Close:
                if (t.text == closing) return nodes;
                errors << QStringLiteral("多余的 {{/%1}}").arg(t.text);
                break;
        }
    }
    // Running out of tokens inside a section reports the missing close. The section still keeps
    // the children read so far.
    if (!closing.isNull()) errors << QStringLiteral("{{#%1}} 没有对应的 {{/%1}}").arg(closing);
    return nodes;
}

// One level of repetition: a row of a data set, or one heading or cell value.
struct Frame {
    QString setName;
    const ReportDataSet* set = nullptr;
    // In the checking pass the row is -1. ReportDataSet::value then returns "" for any column.
    int row = 0;  // -1 while checking: any row
    bool hasValue = false;
    QString value;
};

// "{{#center.@columns}}{{@value}}{{/center.@columns}}" repeats once per column name of center. The
// .@cells form repeats once per value of center's current row.
const QString kColumnsSuffix = QStringLiteral(".@columns");
const QString kCellsSuffix = QStringLiteral(".@cells");

class Filler {
public:
    // The date is taken once per Filler, so every @date in one fill prints the same day.
    Filler(const ReportData& data, bool checking)
        : data_(data),
          checking_(checking),
          today_(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))) {}

    void walk(const std::vector<Node>& nodes, QString& out) {
        for (const Node& node : nodes) {
            switch (node.kind) {
                case Node::Text:
                    out += node.text;
                    break;
                case Node::Value:
                    value(node.text, out);
                    break;
                case Node::Section:
                case Node::Inverted:
                    section(node, out);
                    break;
            }
        }
    }

    QStringList unknown;

private:
    // @page and @pages are written back unchanged as tags in the HTML. A name that cannot be found
    // writes nothing.
    void value(const QString& name, QString& out) {
        if (name == u"@page" || name == u"@pages") {
            out += QStringLiteral("{{") + name + QStringLiteral("}}");
            return;
        }
        const std::optional<QString> v = lookup(name);
        if (v) out += escapeValue(*v);
    }

    // There are three cases. A .@columns/.@cells name iterates values. A data set name iterates
    // its rows. Any other name is treated as a text and shown when it is non-empty, or when it is
    // empty for an inverted section.
    void section(const Node& node, QString& out) {
        const QString& name = node.text;
        const bool inverted = node.kind == Node::Inverted;
        if (name.endsWith(kColumnsSuffix) || name.endsWith(kCellsSuffix)) {
            const bool columns = name.endsWith(kColumnsSuffix);
            const QString setName =
                name.left(name.size() - (columns ? kColumnsSuffix : kCellsSuffix).size());
            const ReportDataSet* set = data_.dataSet(setName);
            if (!set) {
                report(name);
                return;
            }
            QStringList values;
            // A single "" value makes the checking pass visit the children once.
            if (checking_) {
                values << QString();
            } else if (columns) {
                values = set->columns();
            } else {
                const int row = currentRow(setName);
                // If the set has no rows, currentRow gives 0 and rowCount is 0. The values stay
                // empty, so only an inverted .@cells section shows.
                if (row < set->rowCount()) values = set->row(row);
            }
            if (inverted) {
                if (values.isEmpty() || checking_) walk(node.children, out);
                return;
            }
            for (const QString& v : values) {
                // A value frame has no set, so @row and column lookups look past it to the
                // enclosing set frames.
                frames_.push_back({QString(), nullptr, 0, true, v});
                walk(node.children, out);
                frames_.pop_back();
            }
            return;
        }
        if (const ReportDataSet* set = data_.dataSet(name)) {
            // The checking pass enters the set once even when it is empty. Names used only inside
            // a section over an empty set are still checked.
            if (checking_) {
                frames_.push_back({name, set, -1, false, {}});
                walk(node.children, out);
                frames_.pop_back();
                return;
            }
            if (inverted) {
                if (set->isEmpty()) walk(node.children, out);
                return;
            }
            for (int row = 0; row < set->rowCount(); ++row) {
                frames_.push_back({name, set, row, false, {}});
                walk(node.children, out);
                frames_.pop_back();
            }
            return;
        }
        // For example, with gstel2 "" a {{#gstel2}} section is skipped and {{^gstel2}} is shown.
        // An unknown name counts as empty and is also reported.
        const std::optional<QString> v = lookup(name);
        const bool empty = !v || v->isEmpty();
        if (checking_ || empty == inverted) walk(node.children, out);
    }

    // Uses the innermost frame of that set. Outside any section over the set the row is 0, so a
    // top-level "dingdan.name" reads the first row.
    int currentRow(const QString& setName) const {
        for (auto it = frames_.rbegin(); it != frames_.rend(); ++it)
            if (it->set && it->setName == setName) return it->row;
        return 0;
    }

    // Lookups are tried in this order: @date, @row (one-based, so row 0 prints "1"), @value, then
    // set.column, then undotted columns of the enclosing sets from innermost outward, then texts.
    // A dotted name whose first part is not a data set falls through to the texts.
    std::optional<QString> lookup(const QString& name) {
        if (name == u"@date") return today_;
        if (name == u"@row") {
            for (auto it = frames_.rbegin(); it != frames_.rend(); ++it)
                if (it->set) return checking_ ? QString() : QString::number(it->row + 1);
            return report(name);
        }
        if (name == u"@value") {
            for (auto it = frames_.rbegin(); it != frames_.rend(); ++it)
                if (it->hasValue) return it->value;
            return report(name);
        }
        const qsizetype dot = name.indexOf(u'.');
        if (dot > 0) {
            const QString setName = name.left(dot);
            const QString column = name.mid(dot + 1);
            if (const ReportDataSet* set = data_.dataSet(setName)) {
                // When the set exists but lacks the column, the name is reported and the texts are
                // not consulted.
                if (!set->hasColumn(column)) return report(name);
                return set->value(currentRow(setName), column);
            }
        } else {
            for (auto it = frames_.rbegin(); it != frames_.rend(); ++it)
                if (it->set && it->set->hasColumn(name)) return it->set->value(it->row, name);
        }
        if (data_.hasText(name)) return data_.text(name);
        return report(name);
    }

    // Each unknown name is recorded once. nullopt makes the caller print nothing.
    std::optional<QString> report(const QString& name) {
        if (!unknown.contains(name)) unknown << name;
        return std::nullopt;
    }

    const ReportData& data_;
    const bool checking_;
    const QString today_;
    std::vector<Frame> frames_;
};

std::vector<Node> parseTemplate(const QString& text, QStringList& errors) {
    const std::vector<Token> tokens = tokenize(text, errors);
    size_t i = 0;
    return parse(tokens, i, QString(), errors);
}

}  // namespace

// A page that mentions "charset" anywhere, in any case, is returned as it is. Otherwise the meta
// tag goes right after the first <head …> tag, or at the very front when there is none. The \b
// keeps a <header> tag from matching.
QString FilledReport::standaloneHtml() const {
    if (html.contains(QStringLiteral("charset"), Qt::CaseInsensitive)) return html;
    const QString meta = QStringLiteral("<meta charset=\"utf-8\">");
    static const QRegularExpression head(QStringLiteral(R"(<head\b[^>]*>)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = head.match(html);
    if (!m.hasMatch()) return meta + html;
    QString out = html;
    out.insert(m.capturedEnd(), meta);
    return out;
}

// unknown comes only from the checking pass, since the real pass skips sections over empty sets.
// errors holds both the parse problems and those reported by readPage.
FilledReport fillReport(const ReportTemplate& layout, const ReportData& data) {
    FilledReport filled;
    filled.name = layout.name();
    filled.templatePath = layout.path();
    const std::vector<Node> nodes = parseTemplate(layout.text(), filled.check.errors);
    Filler checker(data, true);
    QString ignored;
    checker.walk(nodes, ignored);
    filled.check.unknown = checker.unknown;
    Filler filler(data, false);
    filler.walk(nodes, filled.html);
    filled.page = readPage(filled.html, &filled.check.errors);
    return filled;
}

// Performs a full fill and keeps only its check results.
ReportCheck checkReport(const ReportTemplate& layout, const ReportData& data) {
    return fillReport(layout, data).check;
}

// Line breaks become <br>, with \r\n counting as one. A space at the start of a line or after
// another space becomes &nbsp;, so runs of spaces survive HTML whitespace collapsing. For example,
// "a  b" gives "a &nbsp;b".
QString escapeValue(const QString& text) {
    QString out;
    out.reserve(text.size() + 16);
    bool keepSpace = true;  // at the start of a line or after a space
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            out += QStringLiteral("<br>");
            keepSpace = true;
            continue;
        }
        if (c == u' ') {
            out += keepSpace ? QStringLiteral("&nbsp;") : QStringLiteral(" ");
            keepSpace = true;
            continue;
        }
        keepSpace = false;
        switch (c.unicode()) {
            case u'&':
                out += QStringLiteral("&amp;");
                break;
            case u'<':
                out += QStringLiteral("&lt;");
                break;
            case u'>':
                out += QStringLiteral("&gt;");
                break;
            case u'"':
                out += QStringLiteral("&quot;");
                break;
            case u'\'':
                out += QStringLiteral("&#39;");
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace studio::reports
