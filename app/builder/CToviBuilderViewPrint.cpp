// Printing and export of CToviBuilderView: the open file (the header's Print...
// and Export...) or the file selected in the file tree, handed to the
// program's Print Options and Export Options.

#include "CToviBuilderView.h"

#include "CToviExporter.h"
#include "CToviFileTree.h"
#include "CToviHeaderBar.h"
#include "CToviModuleData.h"
#include "toviPrintExport.h"

#include <QTreeWidgetItem>

namespace
{
// Workout and diet files print as the page of their processed form.
constexpr toviStyleSheet kItemPrintSheet = toviStyleSheet::ItemPrint;
} // namespace

void CToviBuilderView::onPrint(bool openFile)
{
    if (openFile)
    {
        const QString name = m_pHeader->GetText();
        toviShowPrintOptions(this, kItemPrintSheet, name, m_Document.GetPrintText(name));
        return;
    }
    QTreeWidgetItem* item = selectedTreeItem();
    const CToviXmlDocument document = m_pData->LoadItem(CToviFileTree::Id(item));
    const QString xml =
        document.IsValid() ? CToviItemDocument::GetPrintText(document, item->text(0)) : QString();
    if (xml.isEmpty())
        warnNotLoaded();
    else
        toviShowPrintOptions(this, kItemPrintSheet, item->text(0), xml);
}

void CToviBuilderView::onExport(bool openFile)
{
    if (openFile)
    {
        toviShowExportOptions(this, toviExportKind::Item, m_pHeader->GetText(), m_Document.GetXML(),
                              typeWord());
        return;
    }
    QTreeWidgetItem* item = selectedTreeItem();
    const CToviXmlDocument document = m_pData->LoadItem(CToviFileTree::Id(item));
    if (!document.IsValid())
        warnNotLoaded();
    else
        toviShowExportOptions(this, toviExportKind::Item, item->text(0), document.GetXML(), typeWord());
}
