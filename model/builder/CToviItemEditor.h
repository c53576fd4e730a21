#pragma once

#include "toviModelGlobal.h"

#include "CToviItemDocument.h"
#include "CToviLibrarySet.h"
#include "CToviTemplates.h"
#include "CToviXmlNode.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QModelIndex>
#include <QObject>
#include <QString>
#include <QStringList>

// One field of a template that a new part or file may take: the columns
// "Fields", "ReadOnly", "Ctrl" and "Value" of the field lists, and whether the
// row is checked (the template's base="1").
// The edits the builder makes to its open file: deleting an exercise, food or
// part, moving exercises and foods, the number of sets, the serving amount,
// putting library entries into a part, adding a part. They work on the
// document's model, mark the document modified and leave the questions to the
// caller. Nothing changes while a template is open.
class TOVIMODEL_EXPORT CToviItemEditor
{
    Q_DECLARE_TR_FUNCTIONS(CToviItemEditor)

public:
    explicit CToviItemEditor(CToviItemDocument& document);
    ~CToviItemEditor();
    CToviItemEditor(const CToviItemEditor&) = delete;
    CToviItemEditor& operator=(const CToviItemEditor&) = delete;

    CToviItemDocument& Document() const { return m_Document; }
    // A diet file ("diet"); any other type is edited as a workout file.
    bool IsDiet() const;

    // Deleting ---------------------------------------------------------------------
    // A part, exercise or food of a file that is not a template.
    bool CanDelete(const QModelIndex& node) const;
    // `Are you sure you want to delete "%s"?` with the node's name.
    QString DeleteQuestion(const QModelIndex& node) const;
    // Removes the node. The only part of a file is kept: false, and warning
    // gets the message to show. A removed part's display texts leave the
    // table.
    bool Delete(const QModelIndex& node, QString* warning = nullptr);

    // The favorites clean-up: the names the parts had when the file was
    // last read or saved, of those parts that are gone or bear another name
    // now (however they were removed or renamed), sorted.
    QStringList GetRemovedPartNames() const;
    // The parts as they are now count as saved; reading a file into the
    // document does the same.
    void ClearRemovedPartNames();

    // Moving exercises and foods -----------------------------------------------------
    // An exercise or food precedes it in its part, or a part precedes its part.
    bool CanMoveUp(const QModelIndex& node) const;
    bool CanMoveDown(const QModelIndex& node) const;
    // Up: before the exercise or food above it; the first of its part goes
    // to the end of the part before. Down: after the one below it; the last
    // goes first among the sets of the next part, after its properties.
    // Returns the node's new index; invalid when it cannot move.
    QModelIndex MoveUp(const QModelIndex& node);
    QModelIndex MoveDown(const QModelIndex& node);
    // A drop: onto a part, the node becomes its last exercise or food; onto
    // an exercise or food, it takes that one's place (before it when coming
    // from above in the same part, after it otherwise); onto a property of a
    // part, as onto the part.
    QModelIndex MoveTo(const QModelIndex& node, const QModelIndex& target);

    // The number of sets ----------------------------------------------------------------
    static constexpr int kMaxSets = 30;
    // An exercise (workout) or a food (diet) with its labels: a child named
    // "$SET_LABELS" or "$NUTRIENT_LABELS"; enables "Modify Set Number..." or
    // "Modify Serving Amount...".
    bool CanModifySets(const QModelIndex& node) const;
    // The rows whose name contains "$SET_NUM_".
    int GetSetCount(const QModelIndex& exercise) const;
    // "Enter the number of sets you want to perform for '<name>'".
    QString SetCountPrompt(const QModelIndex& exercise) const;
    // 1 to 30: appends rows "$SET_NUM_%d" (after the last set row) with one
    // empty cell per label, or removes the rows numbered above count.
    bool SetSetCount(const QModelIndex& exercise, int count);

    // The serving amount (diet) --------------------------------------------------------
    static constexpr double kMaxServing = 999.99;
    // A food of a diet file whose "$NUTRIENT_LABELS" is followed by two grid
    // rows: the reference row ("%.2f %s", the amount its cells are for) and
    // the serving row ("%.2f %s", the amount eaten).
    bool CanChangeServing(const QModelIndex& food) const;
    // The amount in the serving row's name; 0 when there is none.
    double GetServingAmount(const QModelIndex& food) const;
    // The text after the first space of the serving row's name; empty when
    // there is none or the name is shorter than four characters.
    QString GetServingUnit(const QModelIndex& food) const;
    // "Indicate the serving amount for '<name>'".
    QString ServingPrompt(const QModelIndex& food) const;
    // 0 to 999.99: each serving cell becomes the reference cell times amount
    // divided by the reference amount (0 or less counts as 1), formatted as
    // the sum of the dynamic variable of that column's label is (or "%.0f"),
    // and the row is renamed "%.2f %s" with the amount and the unit. A missing
    // reference cell counts as 0. Recomputes the totals.
    bool SetServingAmount(const QModelIndex& food, double amount);

    // Totals (diet) ----------------------------------------------------------------------
    // For every part and dynamic variable, the sum of the serving cells in the
    // column labelled like the variable becomes the display text of the
    // part's key "<name>_<part handle %08X>"; the header's keys show the sum
    // over all parts. Serving rows that are missing or shorter than the
    // labels count 0. Nothing happens for a workout file.
    void RecomputeTotals();
    // value formatted with format when it holds exactly one floating-point
    // conversion (%f, %e, %g, %a, with flags, width and precision) and no
    // other, else with "%.0f".
    static QString FormatNumber(const QString& format, double value);
    // The number a cell or a row name starts with ("12.5 g"); 0 when none.
    static double LeadingNumber(const QString& text);

    // Inserting library entries -----------------------------------------------------------
    // Library entries go into a part: dropped onto the part or onto anything
    // inside it, or chosen with Add To. Each set of an entry (CToviLibrary::
    // GetSets) is inserted on its own.
    //
    // The part that node is or lies in; invalid for the header and what lies
    // in it, and while a template is open.
    QModelIndex TargetPart(const QModelIndex& node) const;
    // The parts of the file, in order (Add To offers their names).
    QList<QModelIndex> GetParts() const;
    // What to ask before inserting set: the number of sets for a set with
    // "$SET_LABELS" in a workout file, the serving amount for a set with
    // "$NUTRIENT_LABELS" and "$NUTRIENT_REFVALS" in a diet file.
    bool NeedsSetCount(const CToviLibrarySet& set) const;
    bool NeedsServingAmount(const CToviLibrarySet& set) const;
    // The set's name; the texts of its metas "$SERVING_DEF" (the number it
    // starts with, within 0 to 999.99), "$SERVING_REF" (the number it starts
    // with; 0 when missing) and "$SERVING_UNI".
    static QString GetSetName(const CToviLibrarySet& set);
    static double GetServingDefault(const CToviLibrarySet& set);
    static double GetServingReference(const CToviLibrarySet& set);
    static QString GetServingUnit(const CToviLibrarySet& set);
    // The prompts of the number dialog for an exercise or food of that name.
    static QString SetCountPromptFor(const QString& name);
    static QString ServingPromptFor(const QString& name);
    // Inserts set into the part of target (TargetPart) after the part's own
    // properties, before the exercises or foods it holds, and returns the new
    // node, expanded. answer is the number of sets (1 to 30) when
    // NeedsSetCount, the serving amount (0 to 999.99) when NeedsServingAmount,
    // else unused; out of range, nothing is inserted.
    //   Workout: the set's "$SET_NUM_" rows give way to rows "$SET_NUM_1" up
    // to the count right after "$SET_LABELS", each with one empty cell per
    // label.
    //   Diet: the labels become read-only; "$NUTRIENT_REFVALS" becomes the
    // read-only reference row named "%.2f %s" with the reference amount and
    // the unit, followed by the read-only serving row named the same way with
    // the amount, whose cells are the reference cells scaled as
    // SetServingAmount scales them (cells missing from the reference row
    // count 0).
    //   The totals are recomputed and the document is marked modified.
    QModelIndex InsertLibrarySet(const QModelIndex& target, const CToviLibrarySet& set, double answer = 0);

    // Adding a part -------------------------------------------------------------------
    // Appends a part named name with the checked fields (CToviTemplates::
    // GetPartFields), "$VAR_LOGINNAME" and "$VAR_DATENOW" replaced; a name an existing
    // part already has gives false and the warning to show. Returns the new
    // part, expanded.
    QModelIndex AddPart(const QString& name, const QList<toviTemplateFieldTag>& fields,
                        const QString& loginName, QString* warning = nullptr);

private:
    bool editable() const;
    bool isEntry(const QModelIndex& node) const;
    QModelIndex entryBefore(const QModelIndex& node) const;
    QModelIndex entryAfter(const QModelIndex& node) const;
    QModelIndex partBefore(const QModelIndex& part) const;
    QModelIndex partAfter(const QModelIndex& part) const;
    QModelIndex childOf(const QModelIndex& node, const QString& name) const;
    QModelIndex moved(const QModelIndex& node);
    static int setNumber(const QString& name);
    // The reference and serving rows of a food; invalid when missing.
    bool servingRows(const QModelIndex& food, QModelIndex& labels, QModelIndex& reference,
                     QModelIndex& serving) const;
    QString formatOfLabel(const QString& label) const;
    // The serving cells of amount: one per label, the reference cell (0 when
    // missing) times amount / reference, in the format of the label's variable.
    QStringList servingCells(const QStringList& labels, const QStringList& reference, double amount,
                             double referenceAmount) const;
    // The row of part's first exercise or food; its row count when none.
    int firstEntryRow(const QModelIndex& part) const;
    // Totals: adds a food's serving cells to the sums of the variables
    // (nothing for a node that is no food); shows sums as the totals of a
    // part or header; shows the header's totals from the parts' sums.
    void addFood(const QModelIndex& food, QList<double>& sums) const;
    void showTotals(const QModelIndex& top, const QList<double>& sums);
    void showDayTotals();
    // food was put first into part: its cells join the part's sums when they
    // were known before (known), else every total is worked out again.
    void addToTotals(const QModelIndex& part, const QModelIndex& food, bool known);

    CToviItemDocument& m_Document;
    CToviPropModel& m_Model;
    // The parts when the file was last opened or saved: handle and name.
    QHash<quint32, QString> m_SavedParts;
    // The sums of each part (by handle) as last shown, one per variable;
    // m_bSumsKnown while the tree has not changed since.
    QHash<quint32, QList<double>> m_PartSums;
    bool m_bSumsKnown = false;
    QList<QMetaObject::Connection> m_Watch;
};
