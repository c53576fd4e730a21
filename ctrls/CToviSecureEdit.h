#pragma once

#include "toviCtrlsGlobal.h"

#include "CToviMemory.h"

#include <QLineEdit>

class QContextMenuEvent;
class QProxyStyle;

// The password field of every dialog. It keeps a UTF-8 copy of its text in a
// CToviMemory block that is wiped whenever the text changes or is discarded,
// so callers read the password from there rather than from the window.
//
// What it protects and what it cannot:
// - The copy is wiped on every change, on DeleteContent, OnDelete and
//   destruction, and is kept out of core dumps.
// - QLineEdit keeps its own QString of the text (and Qt makes short-lived
//   copies while editing); that memory is freed without being wiped. Only the
//   copy here is under our control.
// - Once InitializeSecurity has run the text is masked with "*" (never shown,
//   not even the last typed character) and nothing of it reaches the
//   clipboard or a drag: QLineEdit ignores copy in a password field (cut
//   merely deletes the selection) and starts no drag from it; its undo only
//   empties the field and it offers no redo, so replaced text cannot come
//   back. The context menu only ever offers "&Delete". Keyboard paste
//   (Ctrl+V) stays, so a password can come from a password manager.
class TOVICTRLS_EXPORT CToviSecureEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CToviSecureEdit(QWidget* parent = nullptr);
    ~CToviSecureEdit() override;

    // At most 30 characters (UTF-16 code units), password echo mode, mask "*".
    // Dialogs call it once for each password field; calling it again is harmless.
    void InitializeSecurity();

    // The copy of the text as zero-terminated UTF-8, owned by the field and
    // valid until the text changes or the copy is released; null when the field
    // is empty (or when no memory could be had for the copy).
    const char* GetContent() const { return m_pContent; }
    // Length of the copy in bytes of UTF-8, without the terminating zero; 0
    // when there is no copy.
    int GetContentSize() const { return m_nContentSize; }
    // Sets the window text from UTF-8 (null = empty), which refreshes the copy.
    // The text is cut to the maximum length.
    void SetContent(const char* text);
    // Wipes and releases the copy; the window text stays as it is.
    void DeleteContent();
    // Wipes the copy, empties the field (and its undo history) and gives it the
    // focus. Dialogs call it to clear the field after a failed check.
    void OnDelete();

    // Strength of the copy's bytes: 0 under 8 bytes, otherwise 100 less a
    // penalty for each class (digits, symbols, upper-case, lower-case ASCII)
    // that makes up under a quarter of the text, less 90 under 10 bytes. Bytes
    // above 127 belong to no class. May be negative.
    int EstimateContentQuality() const;

protected:
    // Refreshes the copy from the window text.
    void OnChange();
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CToviMemory m_Memory;
    char* m_pContent = nullptr;
    int m_nContentSize = 0;
    QProxyStyle* m_pStyle = nullptr;
};
