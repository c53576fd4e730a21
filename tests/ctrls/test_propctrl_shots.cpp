// Screenshots of the property control on a real (virtual) screen, filled
// from a workout file as the builder reads it: the whole tree, and a set row
// being edited under its labels. The pictures go to $TOVI_SCREENSHOT_DIR when
// it is set, else to the build tree's artifacts folder, to be looked at. The
// checks make sure they show what they should: node pictures and the
// favourite mark drawn, every value on screen, the row editor's heads.

#include "CToviItemDocument.h"
#include "CToviPropCtrl.h"
#include "CToviPropEditors.h"
#include "toviScreenshot.h"
#include "toviTestApplication.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
const char kWorkout[] = R"(<?xml version="1.0" encoding="windows-1252" ?>
<item id="00002af9" type="workout" name="Leg day" readonly="0">
<header name="General">
<property name="Author" readonly="1" control="default"><![CDATA[Ann Example]]></property>
<property name="Created" readonly="0" control="date"><![CDATA[05/03/2024]]></property>
<property name="Level" readonly="0" control="default"><![CDATA[N/A|Beginner|[Intermediate]|Expert|]]></property>
<property name="Reviewed" readonly="0" control="date"><![CDATA[31/02/2005]]></property>
</header>
<part name="Workout A">
<property name="Duration" readonly="0" control="time"><![CDATA[00:45:00]]></property>
<property name="Notes" readonly="0" control="default"><![CDATA[Warm up for ten minutes first]]></property>
<set name="Squat">
<property name="$SET_LABELS" readonly="0" control="gridheader"><![CDATA[Reps|Rest|Intensity|Weight|]]></property>
<property name="$SET_NUM_1" readonly="0" control="grid"><![CDATA[12|60|Low|[]|]]></property>
<property name="$SET_NUM_2" readonly="0" control="grid"><![CDATA[10|90|Medium|60 kg|]]></property>
<property name="$SET_NUM_3" readonly="0" control="grid"><![CDATA[8|120|High|80 kg|]]></property>
</set>
<set name="Lunge">
<property name="$SET_LABELS" readonly="0" control="gridheader"><![CDATA[Reps|Rest|Intensity|Weight|]]></property>
<property name="$SET_NUM_1" readonly="0" control="grid"><![CDATA[10|60|Low|[]|]]></property>
</set>
</part>
<part name="Workout B">
<property name="Duration" readonly="0" control="time"><![CDATA[00:30:00]]></property>
</part>
</item>
)";

// A picture per node kind, as the program gives its own.
QColor kindColour(int kind)
{
    switch (kind)
    {
    case PropNodeHeader:
        return QColor(40, 110, 200);
    case PropNodePart:
        return QColor(30, 160, 70);
    case PropNodeLibrarySet:
        return QColor(200, 60, 60);
    default:
        return QColor(120, 120, 120);
    }
}

QIcon kindPicture(int kind)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(kindColour(kind));
    painter.setPen(Qt::NoPen);
    if (kind == PropNodeProperty)
        painter.drawEllipse(QRectF(5, 5, 6, 6));
    else
        painter.drawRoundedRect(QRectF(1, 2, 14, 12), 3, 3);
    return QIcon(picture);
}

class PropCtrlShots : public testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_NE(toviTestApplication(), nullptr); }

    void SetUp() override
    {
        m_Window.setWindowTitle("Property control");
        m_Window.resize(600, 560);
        m_pCtrl = new CToviPropCtrl(&m_Window);
        m_pCtrl->setGeometry(8, 8, 584, 544);
        m_pCtrl->SetPictureProvider([](const QModelIndex& node)
                                    { return kindPicture(node.data(CToviPropModel::NodeKindRole).toInt()); });

        CToviItemDocument document(*m_pCtrl->GetPropModel());
        document.SetDynVars({});
        document.ResetDisplayTable();
        ASSERT_TRUE(document.ReadXML(QString::fromUtf8(kWorkout)));
        m_pCtrl->GetPropModel()->SetCallBackValue("$SET_LABELS", QString());
        m_pCtrl->GetPropModel()->SetFavoriteIcon(Find("Workout A"), true);
        m_pCtrl->expandAll();
        m_pCtrl->ExpandBranch(Find("Lunge"), false);

        m_Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_Window));
        m_Window.activateWindow();
        m_pCtrl->setFocus();
        QCoreApplication::processEvents();
    }

    QModelIndex Find(const QString& name, const QModelIndex& parent = {}) const
    {
        const CToviPropModel& model = *m_pCtrl->GetPropModel();
        for (int row = 0; row < model.rowCount(parent); ++row)
        {
            const QModelIndex node = model.index(row, 0, parent);
            if (model.GetItemData(node).csName == name)
                return node;
            const QModelIndex below = Find(name, node);
            if (below.isValid())
                return below;
        }
        return {};
    }

    // The cell's rectangle inside the window's picture, in device pixels.
    QRect CellIn(const QModelIndex& index, const QImage& image) const
    {
        const qreal ratio = image.devicePixelRatio();
        const QRect cell = m_pCtrl->visualRect(index);
        const QRect logical(m_pCtrl->viewport()->mapTo(&m_Window, cell.topLeft()), cell.size());
        return QRect(logical.topLeft() * ratio, logical.size() * ratio);
    }

    QWidget m_Window;
    CToviPropCtrl* m_pCtrl = nullptr;
};

TEST_F(PropCtrlShots, WorkoutFile)
{
    const QImage image = shoot(m_Window, "propctrl-workout");
    // Every node of the open branches is on screen, none cut off below.
    for (const char* name : {"General", "Reviewed", "Workout A", "$SET_NUM_3", "Lunge", "Workout B"})
    {
        const QRect cell = m_pCtrl->visualRect(Find(name));
        EXPECT_TRUE(m_pCtrl->viewport()->rect().contains(cell)) << name;
    }
    // Pictures before the names, the favourite mark after its part's name.
    for (int kind : {PropNodeHeader, PropNodePart, PropNodeLibrarySet})
        EXPECT_GT(countNear(image, QRect(0, 0, 200, image.height()), kindColour(kind), 24), 40) << kind;
    const QRect favourite = CellIn(Find("Workout A"), image);
    EXPECT_GT(countNear(image, favourite, QColor(250, 190, 20), 40), 30);
    EXPECT_EQ(countNear(image, CellIn(Find("Workout B"), image), QColor(250, 190, 20), 40), 0);
    // Grid headers are drawn as heads, unlike the rows under them.
    const QModelIndex labels = Find("$SET_LABELS").siblingAtColumn(1);
    const QModelIndex set1 = Find("$SET_NUM_1").siblingAtColumn(1);
    EXPECT_NE(image.copy(CellIn(labels, image)), image.copy(CellIn(set1, image)));
    // The name column leaves the values room.
    EXPECT_LT(m_pCtrl->columnWidth(0), m_pCtrl->viewport()->width() * 2 / 3);
}

TEST_F(PropCtrlShots, SetRowBeingEdited)
{
    const QModelIndex set2 = Find("$SET_NUM_2");
    ASSERT_TRUE(m_pCtrl->EditValue(set2));
    QCoreApplication::processEvents();
    auto* editor = qobject_cast<CToviPropGridEditor*>(m_pCtrl->indexWidget(set2.siblingAtColumn(1)));
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    const QImage image = shoot(m_Window, "propctrl-grid-editing");
    ASSERT_EQ(editor->Heads().size(), 4);
    for (QLabel* head : editor->Heads())
    {
        EXPECT_TRUE(head->isVisible());
        EXPECT_GE(head->width(), head->fontMetrics().horizontalAdvance(head->text()));
    }
    // The fields stand under the heads of the grid header above.
    const QModelIndex labels = Find("$SET_LABELS").siblingAtColumn(1);
    const QRect header = m_pCtrl->visualRect(labels);
    for (int i = 0; i < 4; ++i)
    {
        const QRect column = CToviPropGridEditor::CellRect(header, 4, i);
        const QRect field = editor->Fields()[i]->geometry().translated(editor->pos());
        EXPECT_EQ(field.left(), column.left()) << i;
    }
    EXPECT_EQ(QApplication::focusWidget(), editor->Fields()[1]);
}

TEST_F(PropCtrlShots, DateBeingEdited)
{
    const QModelIndex created = Find("Created");
    ASSERT_TRUE(m_pCtrl->EditValue(created));
    QWidget* editor = m_pCtrl->indexWidget(created.siblingAtColumn(1));
    ASSERT_NE(editor, nullptr);
    shoot(m_Window, "propctrl-date-editing");
    // The editor fits its row: the text is not cut.
    EXPECT_GE(editor->height(), editor->minimumSizeHint().height());
}
} // namespace
