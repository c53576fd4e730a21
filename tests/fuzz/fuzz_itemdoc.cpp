// Any bytes as an item document (a workout or diet file, a template, a
// library entry): checked against the item schema as an import checks it,
// shown in the builder's preview, opened into the builder's model with the
// installed dynamic variables and its totals worked out, written back as the
// builder writes it (the item text, its processed copy, the print text and
// its page), and what was written opened again.
#include "CToviItemDocument.h"
#include "CToviItemEditor.h"
#include "CToviModuleData.h"
#include "CToviPathBuilder.h"
#include "CToviPropModel.h"
#include "CToviTransferFile.h"
#include "CToviXmlDocument.h"
#include "CToviXmlProc.h"
#include "toviFuzzXml.h"

#include <QFileInfo>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
QList<toviDynVarTextTag> g_DynVars;

// The style sheets: the preview of a template and of a file, and the print
// page of an item.
constexpr toviStyleSheet kTemplatePreview = toviStyleSheet::TemplateInfo;
constexpr toviStyleSheet kFilePreview = toviStyleSheet::ItemInfo;
constexpr toviStyleSheet kItemPrint = toviStyleSheet::ItemPrint;

void transform(const QString& xml, toviStyleSheet sheet)
{
    QString html;
    if (CToviXmlProc::GetXmlTransformation(xml, html, sheet).error == toviSuccess)
        toviFuzzCheckText(html);
}

bool open(CToviItemDocument& item, const CToviXmlDocument& document);

// The bytes as a template the Resource Center downloaded: installed into the
// module of its type, opened from there as the builder opens it, and removed
// again so the profile stays small.
void install(const uint8_t* data, size_t size, const CToviXmlDocument& document)
{
    const toviModuleType type = document.AsNode()
                                            .GetValue(QStringLiteral("type"))
                                            .compare(QLatin1String("diet"), Qt::CaseInsensitive) == 0
                                    ? toviModuleDiet
                                    : toviModuleWorkout;
    CToviModuleData module(toviFuzzLogin(), type);
    QStringList messages;
    const QString id = CToviTransferFile::ImportTemplateText(
        module, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), messages);
    toviFuzzCheckTexts(messages);
    if (id.isEmpty())
        return;
    const CToviXmlDocument installed = module.LoadItem(id);
    CToviPropModel model;
    CToviItemDocument item(model);
    if (!installed.IsValid() || !open(item, installed) || !item.IsReadOnly() || !module.DeleteItem(id))
        std::abort();
}

// Opens document as the builder opens a file; false when it is no item.
bool open(CToviItemDocument& item, const CToviXmlDocument& document)
{
    item.SetDynVars(g_DynVars);
    item.ResetDisplayTable();
    item.Model().SetCallBackValue(QStringLiteral("$SET_LABELS"), QStringLiteral("Sets"));
    item.Model().SetCallBackValue(QStringLiteral("$NUTRIENT_LABELS"), QStringLiteral("Nutrients"));
    if (!item.Read(document))
        return false;
    CToviItemEditor editor(item);
    editor.RecomputeTotals();
    item.SetModified(false);
    return true;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    toviFuzzSetUp();
    g_DynVars = CToviItemDocument::GetInstalledDynVars();
    if (g_DynVars.isEmpty())
        std::abort(); // the installation's definitions must be found
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = toviFuzzWriteWithSecret(QStringLiteral("item.xml"), data, size);
    CToviXmlDocument document;
    if (document.Load(path) != 1 || !document.AsNode().IsValid())
        return 0;
    (void)CToviXmlProc::GetDocValidation(document.Interface(), CToviPathBuilder::GetXmlValidationPath(1));
    const bool isTemplate = document.AsNode().GetValue(QStringLiteral("readonly")) == QLatin1String("1");
    transform(document.GetXML(), isTemplate ? kTemplatePreview : kFilePreview);
    toviFuzzCheckText(CToviItemDocument::BuildProcessedXML(document));
    toviFuzzCheckText(CToviItemDocument::GetPrintText(document, QStringLiteral("Printed & <named>")));
    install(data, size, document);

    CToviPropModel model;
    CToviItemDocument item(model);
    if (!open(item, document))
        return 0;
    toviFuzzCheckTexts({item.GetId(), item.GetType(), item.GetName()});
    const QString text = item.GetXML();
    toviFuzzCheckText(text);
    toviFuzzCheckText(item.GetProcessedXML());
    const QString print = item.GetPrintText(QStringLiteral("Printed & <named>"));
    toviFuzzCheckText(print);
    transform(print, kItemPrint);

    // What the builder saves opens again, and saves the same.
    // Beside the input: the scratch folder is emptied when the next input
    // comes, and emptying it here as well would take longer than the save.
    const QString saved = QFileInfo(path).absolutePath() + QStringLiteral("/saved.xml");
    QString why;
    if (!item.Save(saved, &why))
        return 0;
    CToviXmlDocument reloaded;
    CToviPropModel againModel;
    CToviItemDocument again(againModel);
    if (reloaded.Load(saved) != 1 || !open(again, reloaded))
        std::abort();
    again.SetId(item.GetId());
    // A template is written as a file (readonly="0"), and a file shows its
    // choice lists split: only a file reads back as it was written.
    if (!item.IsReadOnly() && again.GetXML() != text)
    {
        std::fprintf(stderr, "Written:\n%s\nRead back and written:\n%s\n", qPrintable(text),
                     qPrintable(again.GetXML()));
        std::abort();
    }

    // The builder's edits on every exercise and food, and the file saved
    // once more: it still opens.
    CToviItemEditor editor(item);
    for (const QModelIndex& part : editor.GetParts())
    {
        for (int row = 0; row < model.rowCount(part); ++row)
        {
            const QModelIndex entry = model.index(row, 0, part);
            if (editor.CanModifySets(entry))
            {
                const int count = editor.GetSetCount(entry);
                editor.SetSetCount(entry, count < CToviItemEditor::kMaxSets ? count + 1 : 1);
            }
            if (editor.CanChangeServing(entry))
            {
                toviFuzzCheckText(editor.GetServingUnit(entry));
                editor.SetServingAmount(entry, editor.GetServingAmount(entry) + 2.5);
            }
        }
        if (model.rowCount(part) > 0)
            editor.MoveUp(model.index(0, 0, part));
    }
    toviFuzzCheckText(item.GetXML());
    if (!item.Save(saved, &why))
        return 0;
    CToviXmlDocument edited;
    CToviPropModel editedModel;
    CToviItemDocument editedItem(editedModel);
    if (edited.Load(saved) != 1 || !open(editedItem, edited))
        std::abort();
    return 0;
}
