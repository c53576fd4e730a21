// The hyperlink: which gestures open it, which addresses it takes, and that
// every opening goes through the replaceable handler (nothing really opens
// here).

#include "CToviWebLink.h"
#include "toviTestApplication.h"

#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace
{
// Replaces the open handler with one that records each address it is given, so nothing is really
// opened.
class WebLink : public testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_NE(toviTestApplication(), nullptr); }

    void SetUp() override
    {
        // SetOpenUrlHook returns the handler it replaces; the fixture keeps it so TearDown can put
        // it back for later tests.
        m_Previous = CToviWebLink::SetOpenUrlHook(
            [this](const QUrl& url)
            {
                m_Opened.append(url);
                // The handler's return value is what Open reports; tests clear m_bHandlerWorks to
                // make opening fail.
                return m_bHandlerWorks;
            });
        // SetUrl returns whether the address was taken; the fixture stops if its own address is
        // refused.
        ASSERT_TRUE(m_Link.SetUrl(QStringLiteral("https://example.org/support?topic=login")));
        m_Link.SetText(QStringLiteral("Support"));
        m_Link.resize(120, 20);
        // Shown and sized so that mouse events at (10, 10) land inside the link.
        m_Link.show();
    }

    // Puts back the handler saved in SetUp.
    void TearDown() override { CToviWebLink::SetOpenUrlHook(std::move(m_Previous)); }

    CToviWebLink::OpenUrlHook m_Previous;
    // Every address passed to the handler, in order.
    QList<QUrl> m_Opened;
    bool m_bHandlerWorks = true;
    CToviWebLink m_Link;
};

// name labels failures, act performs the gesture on the link, and opens says whether it must open
// the address exactly once.
struct GestureCase
{
    const char* name;
    std::function<void(CToviWebLink&)> act;
    bool opens;
};

// Only a left click whose press and release both land on the link opens it; Return, keypad Enter
// and Space open it from the keyboard. The release at x = 300 lies outside the 120-pixel-wide
// link.
const GestureCase kGestures[] = {
    {"left click", [](CToviWebLink& l) { QTest::mouseClick(&l, Qt::LeftButton, {}, QPoint(10, 10)); }, true},
    {"right click", [](CToviWebLink& l) { QTest::mouseClick(&l, Qt::RightButton, {}, QPoint(10, 10)); },
     false},
    {"middle click", [](CToviWebLink& l) { QTest::mouseClick(&l, Qt::MiddleButton, {}, QPoint(10, 10)); },
     false},
    {"pressed, released outside",
     [](CToviWebLink& l)
     {
         QTest::mousePress(&l, Qt::LeftButton, {}, QPoint(10, 10));
         QTest::mouseRelease(&l, Qt::LeftButton, {}, QPoint(300, 10));
     },
     false},
    {"released without a press",
     [](CToviWebLink& l) { QTest::mouseRelease(&l, Qt::LeftButton, {}, QPoint(10, 10)); }, false},
    {"Enter", [](CToviWebLink& l) { QTest::keyClick(&l, Qt::Key_Return); }, true},
    {"keypad Enter", [](CToviWebLink& l) { QTest::keyClick(&l, Qt::Key_Enter, Qt::KeypadModifier); }, true},
    {"Space", [](CToviWebLink& l) { QTest::keyClick(&l, Qt::Key_Space); }, true},
    {"a letter", [](CToviWebLink& l) { QTest::keyClick(&l, Qt::Key_A); }, false},
};

TEST_F(WebLink, ClickOrKeyOpensTheAddressThroughTheHandler)
{
    for (const GestureCase& row : kGestures)
    {
        // The list of opened addresses and the spy start empty for every gesture, so counts are
        // per row.
        m_Opened.clear();
        QSignalSpy activated(&m_Link, &CToviWebLink::activated);
        row.act(m_Link);
        if (row.opens)
        {
            ASSERT_EQ(m_Opened.size(), 1) << row.name;
            EXPECT_EQ(m_Opened.at(0), QUrl(QStringLiteral("https://example.org/support?topic=login")))
                << row.name;
            ASSERT_EQ(activated.count(), 1) << row.name;
            // The activated signal carries the same address the handler got.
            EXPECT_EQ(activated.at(0).at(0).toUrl(), m_Opened.at(0)) << row.name;
        }
        else
        {
            EXPECT_TRUE(m_Opened.isEmpty()) << row.name;
            EXPECT_EQ(activated.count(), 0) << row.name;
        }
    }
}

TEST_F(WebLink, WithoutAnAddressNothingOpens)
{
    // An empty string is taken and clears the address.
    ASSERT_TRUE(m_Link.SetUrl(QString()));
    EXPECT_TRUE(m_Link.GetUrl().isEmpty());
    QTest::mouseClick(&m_Link, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::keyClick(&m_Link, Qt::Key_Return);
    // With no address, neither the gestures nor Open reach the handler, and Open reports false.
    EXPECT_FALSE(m_Link.Open());
    EXPECT_TRUE(m_Opened.isEmpty());
}

TEST_F(WebLink, OpenTellsWhetherTheHandlerCould)
{
    EXPECT_TRUE(m_Link.Open());
    m_bHandlerWorks = false;
    EXPECT_FALSE(m_Link.Open());
    // Both calls reached the handler; the second reported false only because the handler returned
    // false.
    EXPECT_EQ(m_Opened.size(), 2);
}

struct UrlCase
{
    QString url;
    bool taken;
};

// Taken: absolute http, https, mailto and file addresses, with the scheme in any case. Refused: no
// scheme, other schemes such as javascript, data and ftp, an empty host or mailbox, and a space in
// the host.
const UrlCase kUrls[] = {
    {"https://example.org/a?b=c#d", true},
    {"HTTP://EXAMPLE.ORG", true},
    {"mailto:support@example.org?subject=SUPPORT: Toviplan 1.0", true},
    {"file:///usr/share/doc/toviplan/index.html", true},
    {"example.org", false},
    {"/usr/share/doc", false},
    {"javascript:alert(1)", false},
    {"data:text/html,<b>x</b>", false},
    {"ftp://example.org/file", false},
    {"http://", false},
    {"mailto:", false},
    {"http://exa mple.org", false},
    {"not an address", false},
};

TEST_F(WebLink, TakesOnlyAbsoluteAddressesOfKnownSchemes)
{
    for (const UrlCase& row : kUrls)
    {
        // The current address is kept so a refused row can be checked against it.
        const QUrl before = m_Link.GetUrl();
        EXPECT_EQ(m_Link.SetUrl(row.url), row.taken) << row.url.toStdString();
        if (row.taken)
        {
            EXPECT_EQ(m_Link.GetUrl(), QUrl(row.url)) << row.url.toStdString();
            // After a taken address the fixture's address is set back, so every row starts from
            // the same one.
            ASSERT_TRUE(m_Link.SetUrl(before.toString()));
        }
        else
        {
            // A refused address leaves the previous one in place.
            EXPECT_EQ(m_Link.GetUrl(), before) << row.url.toStdString();
        }
    }
}

TEST_F(WebLink, ShowsItsTextOrElseItsAddress)
{
    EXPECT_EQ(m_Link.GetText(), QStringLiteral("Support"));
    EXPECT_EQ(m_Link.text(), QStringLiteral("Support"));
    // The tool tip shows the full address.
    EXPECT_EQ(m_Link.toolTip(), QStringLiteral("https://example.org/support?topic=login"));
    m_Link.SetText(QString());
    // With empty text the link shows its address instead.
    EXPECT_EQ(m_Link.text(), QStringLiteral("https://example.org/support?topic=login"));
    // Markup is shown as written, never interpreted.
    m_Link.SetText(QStringLiteral("<b>bold</b>"));
    EXPECT_EQ(m_Link.textFormat(), Qt::PlainText);

    // The constructor takes the text first and the address second.
    CToviWebLink built(QStringLiteral("Home"), QStringLiteral("https://example.org/"));
    EXPECT_EQ(built.GetText(), QStringLiteral("Home"));
    EXPECT_EQ(built.GetUrl(), QUrl(QStringLiteral("https://example.org/")));
}

TEST_F(WebLink, UnderlinedOnlyWhileTheMouseIsOver)
{
    // The pointing hand is set even before the mouse comes over the link.
    EXPECT_EQ(m_Link.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(m_Link.font().underline());
    // Sending enter and leave events directly plays a pointer crossing the link on a platform
    // without one.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), m_Link.mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(&m_Link, &enter);
    EXPECT_TRUE(m_Link.font().underline());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&m_Link, &leave);
    EXPECT_FALSE(m_Link.font().underline());
}

TEST_F(WebLink, TheHandlerCanBeReplacedAndRestored)
{
    QList<QUrl> second;
    // The fixture's recording handler comes back from the call and is held in ours while second
    // collects what is opened.
    CToviWebLink::OpenUrlHook ours = CToviWebLink::SetOpenUrlHook(
        [&second](const QUrl& url)
        {
            second.append(url);
            return true;
        });
    EXPECT_TRUE(m_Link.Open());
    EXPECT_EQ(second.size(), 1);
    EXPECT_TRUE(m_Opened.isEmpty());
    // With ours back in place, openings go to m_Opened again and second stays at one.
    CToviWebLink::SetOpenUrlHook(std::move(ours));
    EXPECT_TRUE(m_Link.Open());
    EXPECT_EQ(second.size(), 1);
    EXPECT_EQ(m_Opened.size(), 1);
}
} // namespace
