/*
 * Shows either body items with their storage or exercise names in a list where any number of rows
 * can be picked. OK is enabled only while something is selected, and accept records the selected
 * row indices for GetChosen.
 */
#include "CToviReportItemsDlg.h"

#include "CToviListCtrl.h"
#include "toviBuilderDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CToviReportItemsDlg::CToviReportItemsDlg(Kind kind, const QStringList& names, const QStringList& storages,
                                         QWidget* parent)
    : QDialog(parent)
{
    const bool body = kind == BodyItems;
    setObjectName(body ? QStringLiteral("bodyItems") : QStringLiteral("exerciseItems"));
    setWindowTitle(body ? QStringLiteral("Body Statistic Items")
                        : QStringLiteral("Exercise Statistic Items"));
    setModal(true);

    m_pList = new CToviListCtrl(this, CToviListCtrl::NoSortHeader);
    m_pList->setObjectName(QStringLiteral("items"));
    m_pList->setRootIsDecorated(false);
    m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    if (body)
    {
        m_pList->setColumnCount(2);
        m_pList->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("storage")});
        m_pList->setColumnWidth(0, 190);
    }
    else
    {
        m_pList->setColumnCount(1);
        m_pList->setHeaderLabels({QStringLiteral("Exercise")});
    }
    for (qsizetype i = 0; i < names.size(); ++i)
    {
        // Rows keep the order of names; when storages is shorter, the missing entries give an
        // empty second column, since QStringList::value returns an empty string past the end.
        const int row = m_pList->InsertItem(m_pList->GetItemCount(), names[i]);
        if (body)
            m_pList->SetItemText(row, 1, storages.value(i));
    }

    QPushButton* ok = nullptr;
    auto* buttons = toviOkCancelButtons(this, &ok);
    // Run once below so that OK starts disabled with nothing selected.
    const auto update = [this, ok] { ok->setEnabled(!m_pList->GetSelectedRows().isEmpty()); };
    connect(m_pList, &QTreeWidget::itemSelectionChanged, this, update);
    // Activating a row accepts at once; accept still refuses an empty selection.
    connect(m_pList, &QTreeWidget::itemActivated, this, [this] { accept(); });
    update();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select the items you would like to include:"), this));
    layout->addWidget(m_pList, 1);
    layout->addWidget(buttons);
    resize(340, 380);
}

void CToviReportItemsDlg::accept()
{
    // An empty selection leaves the dialog open, so GetChosen is never empty after an Accepted
    // result.
    m_Chosen = m_pList->GetSelectedRows();
    if (!m_Chosen.isEmpty())
        QDialog::accept();
}
