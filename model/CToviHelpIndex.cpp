/*
 * Reads HTML help pages from a list of folders into memory and answers word searches over them.
 * Load parses each file name once with the libxml2 HTML parser through ReadPage, which keeps the
 * page's path, title, h2 sections, local links and plain text. Load then puts the pages in book
 * order and stores, at the same index in m_Words, the lowercase words of each page's title and
 * text. Search, Find and FindName only read these lists, so the page indexes they return stay
 * valid until the next Load.
 */
#include "CToviHelpIndex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QUrl>

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <memory>

namespace
{
// Help pages are a few hundred kilobytes at most; anything far larger is not one.
constexpr qint64 kMaxPageBytes = 16 * 1024 * 1024;
// Where a page must name its character set: its head, near the start.
constexpr qsizetype kCharsetLookahead = 2048;
// An excerpt shows up to 60 characters before a hit and up to 140 from it, trimmed to whole words.
constexpr int kExcerptBefore = 60;
constexpr int kExcerptAfter = 140;

// Frees the parsed document when DocPtr leaves scope, including on the early return for a page
// without a root.
struct DocFree
{
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

bool isElement(const xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && xmlStrcasecmp(node->name, BAD_CAST name) == 0;
}

// Elements whose content a reader never sees as text.
bool isHidden(const xmlNode* node)
{
    return isElement(node, "script") || isElement(node, "style") || isElement(node, "template") ||
           isElement(node, "noscript");
}

// Elements that break the text: what stands on either side is not one word.
bool breaksText(const xmlNode* node)
{
    // Without these breaks, "<li>one</li><li>two</li>" would give "onetwo". The spaces added
    // around them are collapsed later by textOf.
    static const char* const names[] = {
        "address", "article", "aside",   "blockquote", "br", "dd",     "div", "dl", "dt",      "footer", "h1",
        "h2",      "h3",      "h4",      "h5",         "h6", "header", "hr",  "li", "main",    "nav",    "ol",
        "p",       "pre",     "section", "table",      "td", "th",     "tr",  "ul", "caption", "figure"};
    for (const char* name : names)
        if (isElement(node, name))
            return true;
    return false;
}

QString attribute(const xmlNode* node, const char* name)
{
    // xmlGetProp returns a copy the caller must free; an absent attribute gives an empty string.
    xmlChar* value = xmlGetProp(node, BAD_CAST name);
    QString text = value ? QString::fromUtf8(reinterpret_cast<const char*>(value)) : QString();
    xmlFree(value);
    return text;
}

void appendText(const xmlNode* node, QString& text)
{
    for (const xmlNode* child = node->children; child; child = child->next)
    {
        // Comments, processing instructions and other node kinds add nothing, and hidden elements
        // are skipped together with all their content.
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE)
            text += QString::fromUtf8(reinterpret_cast<const char*>(child->content));
        else if (child->type == XML_ELEMENT_NODE && !isHidden(child))
        {
            const bool breaks = breaksText(child);
            if (breaks)
                text += QLatin1Char(' ');
            appendText(child, text);
            if (breaks)
                text += QLatin1Char(' ');
        }
    }
}

QString textOf(const xmlNode* node)
{
    QString text;
    appendText(node, text);
    return text.simplified();
}

const xmlNode* findElement(const xmlNode* node, const char* name)
{
    for (const xmlNode* child = node->children; child; child = child->next)
    {
        if (isElement(child, name))
            return child;
        if (child->type == XML_ELEMENT_NODE)
            if (const xmlNode* found = findElement(child, name))
                return found;
    }
    return nullptr;
}

// The <h2> headings with an id, on the heading itself or on an element in it.
void collectSections(const xmlNode* node, QList<toviHelpSectionTag>& sections)
{
    for (const xmlNode* child = node->children; child; child = child->next)
    {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        if (isElement(child, "h2"))
        {
            QString anchor = attribute(child, "id");
            // A heading without an id of its own takes the first id found on its direct child
            // elements; deeper elements are not checked.
            for (const xmlNode* inner = child->children; anchor.isEmpty() && inner; inner = inner->next)
                if (inner->type == XML_ELEMENT_NODE)
                    anchor = attribute(inner, "id");
            const QString title = textOf(child);
            if (!anchor.isEmpty() && !title.isEmpty())
                sections.append({title, anchor});
        }
        else
        {
            collectSections(child, sections);
        }
    }
}

// The file names of the local pages that the links of node name, in
// document order, each once: no address with a scheme, no fragment. A page
// with a "contents" element keeps only the links from there on.
void collectLinks(const xmlNode* node, QStringList& links)
{
    for (const xmlNode* child = node->children; child; child = child->next)
    {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        // The list is cleared before this element's own links are read, so links inside the
        // contents element and after it are kept. With several such elements, the last one counts.
        if (attribute(child, "id") == QLatin1String("contents"))
            links.clear();
        if (isElement(child, "a"))
        {
            // "guide.html#pulse" keeps "guide.html". "#top" becomes empty, an address like
            // "https:..." has a scheme and "img/a.html" has a slash, so all three are dropped.
            const QString href = attribute(child, "href").section(QLatin1Char('#'), 0, 0);
            const QUrl url(href);
            if (!href.isEmpty() && url.scheme().isEmpty() && !href.contains(QLatin1Char('/')) &&
                !links.contains(href, Qt::CaseInsensitive))
                links.append(href);
        }
        collectLinks(child, links);
    }
}

// Where the first word of text beginning with term starts; -1 when none does.
qsizetype wordStart(const QString& text, const QString& term)
{
    // Example: the term "run" in "rerun running" is found at 2 but follows 'e', so the answer is
    // 6, where "running" starts.
    for (qsizetype at = text.indexOf(term, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(term, at + 1, Qt::CaseInsensitive))
        if (at == 0 || !text.at(at - 1).isLetterOrNumber())
            return at;
    return -1;
}

QString excerptAround(const QString& text, qsizetype at)
{
    qsizetype from = std::max<qsizetype>(0, at - kExcerptBefore);
    qsizetype to = std::min<qsizetype>(text.size(), at + kExcerptAfter);
    // Whole words only.
    if (from > 0)
    {
        const qsizetype space = text.indexOf(QLatin1Char(' '), from);
        // The start moves forward to just after the first space, and the end moves back to the
        // last space at or before it. Each move happens only when that space stays on its side of
        // the hit, so the hit is never cut.
        from = space >= 0 && space < at ? space + 1 : from;
    }
    if (to < text.size())
    {
        const qsizetype space = text.lastIndexOf(QLatin1Char(' '), to);
        to = space > at ? space : to;
    }
    QString excerpt = text.mid(from, to - from);
    if (from > 0)
        excerpt.prepend(QStringLiteral("\u2026 "));
    if (to < text.size())
        excerpt.append(QStringLiteral(" \u2026"));
    return excerpt;
}
} // namespace

const QString CToviHelpIndex::kStartPage = QStringLiteral("tovimanual.html");

int CToviHelpIndex::Load(const QStringList& folders)
{
    m_Pages.clear();
    m_Words.clear();
    // File name (lower case, for the order) -> the page read for it.
    QMap<QString, toviHelpPageTag> pages;
    // Folders are read in the order given. A file name met again in a later folder, in any case,
    // is skipped, so earlier folders win.
    for (const QString& folder : folders)
    {
        const QDir dir(folder);
        const QStringList names = dir.entryList({QStringLiteral("*.html"), QStringLiteral("*.htm")},
                                                QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
        for (const QString& name : names)
        {
            const QString key = name.toLower();
            if (pages.contains(key))
                continue;
            toviHelpPageTag page;
            if (ReadPage(dir.filePath(name), page))
                pages.insert(key, page);
        }
    }
    // Book order: the start page, the pages it links, the rest.
    QStringList order;
    if (const auto start = pages.constFind(kStartPage); start != pages.constEnd())
    {
        order.append(kStartPage);
        // Only links to pages actually read are placed, each once, in the order the start page
        // gives them. The remaining pages follow, sorted by lowercase file name.
        for (const QString& link : start->links)
            if (pages.contains(link.toLower()) && !order.contains(link.toLower()))
                order.append(link.toLower());
    }
    for (auto it = pages.cbegin(); it != pages.cend(); ++it)
        if (!order.contains(it.key()))
            order.append(it.key());
    for (const QString& key : order)
    {
        toviHelpPageTag& page = pages[key];
        // Title words are searched along with the body, so a page can match on its title alone.
        m_Words.append(Words(page.title + QLatin1Char(' ') + page.text));
        m_Pages.append(std::move(page));
    }
    return int(m_Pages.size());
}

int CToviHelpIndex::Find(const QString& path) const
{
    // Both paths are made absolute and cleaned before comparing, so "help/../help/a.html" matches
    // "help/a.html"; the comparison itself keeps case.
    const QString wanted = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (int i = 0; i < m_Pages.size(); ++i)
        if (QDir::cleanPath(QFileInfo(m_Pages[i].path).absoluteFilePath()) == wanted)
            return i;
    return -1;
}

int CToviHelpIndex::FindName(const QString& name) const
{
    for (int i = 0; i < m_Pages.size(); ++i)
        if (QFileInfo(m_Pages[i].path).fileName().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QList<toviHelpHitTag> CToviHelpIndex::Search(const QString& query) const
{
    const QStringList terms = Words(query);
    QList<toviHelpHitTag> hits;
    if (terms.isEmpty())
        return hits;
    for (int i = 0; i < m_Pages.size(); ++i)
    {
        int total = 0;
        bool all = true;
        for (const QString& term : terms)
        {
            // A term counts every word it begins, so "rate" counts both "rate" and "rates". Every
            // term must count at least once for the page to be a hit.
            const auto count = std::count_if(m_Words[i].cbegin(), m_Words[i].cend(),
                                             [&](const QString& word) { return word.startsWith(term); });
            if (count == 0)
            {
                all = false;
                break;
            }
            total += int(count);
        }
        if (!all)
            continue;
        toviHelpHitTag hit;
        hit.page = i;
        hit.matches = total;
        // The excerpt centres on the first query term. When that term starts no word of the body
        // text, as when only the title holds it, the title is shown instead.
        const qsizetype at = wordStart(m_Pages[i].text, terms.first());
        hit.excerpt = at >= 0 ? excerptAround(m_Pages[i].text, at) : m_Pages[i].title;
        hits.append(hit);
    }
    // Stable sorting keeps book order among pages with the same number of matches.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const toviHelpHitTag& a, const toviHelpHitTag& b) { return a.matches > b.matches; });
    return hits;
}

bool CToviHelpIndex::ReadPage(const QString& path, toviHelpPageTag& page)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxPageBytes)
        return false;
    const QByteArray data = file.readAll();
    const QByteArray url = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    // A page that names its character set is read in it (the parser follows
    // <meta charset>); one that does not is taken as UTF-8, not as the
    // parser's Latin-1.
    const bool declared = data.left(kCharsetLookahead).toLower().contains("charset");
    // The parser recovers from broken markup, prints no errors or warnings and fetches nothing
    // over the network. The absolute path serves as the document's URL.
    DocPtr doc(
        htmlReadMemory(data.constData(), int(data.size()), url.constData(), declared ? nullptr : "UTF-8",
                       HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET));
    const xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!root)
        return false;

    // The page is reset only after parsing succeeded, so a file that fails to parse leaves page as
    // it was.
    page = toviHelpPageTag();
    page.path = QFileInfo(path).absoluteFilePath();
    if (const xmlNode* title = findElement(root, "title"))
        page.title = textOf(title);
    const xmlNode* body = findElement(root, "body");
    // Title fallbacks in order: the <title>, the first h1 (in the body, or anywhere when there is
    // none), then the file name without its last suffix, e.g. "heart.rate.html" gives
    // "heart.rate".
    if (page.title.isEmpty())
        if (const xmlNode* heading = findElement(body ? body : root, "h1"))
            page.title = textOf(heading);
    if (page.title.isEmpty())
        page.title = QFileInfo(path).completeBaseName();
    // A page without a body is still kept, with no sections, links or text.
    if (body)
    {
        collectSections(body, page.sections);
        collectLinks(body, page.links);
        page.text = textOf(body);
    }
    return true;
}

QStringList CToviHelpIndex::Words(const QString& text)
{
    QStringList words;
    QString word;
    for (const QChar c : text)
    {
        // Marks stay in the word, so a letter with a combining accent is not split. Everything
        // else separates words: "Heart-rate, 2x" gives "heart", "rate" and "2x".
        if (c.isLetterOrNumber() || c.isMark())
        {
            word += c.toLower();
        }
        else if (!word.isEmpty())
        {
            words.append(word);
            word.clear();
        }
    }
    if (!word.isEmpty())
        words.append(word);
    return words;
}
