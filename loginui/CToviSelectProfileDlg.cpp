/*
 * Lets the user pick an existing profile by login name and prove it with its password before the
 * dialog closes with Accepted. The name list is filled from a collection the caller owns and
 * keeps. Changing the selection shows that profile's picture, or a drawn placeholder. Login checks
 * the password against a fresh read of the same profiles file, then keeps a null-terminated copy
 * of the password in m_Password and points m_pPasswordText at it. With no profiles, the list, the
 * password field and Login are disabled, so only Cancel works.
 */
#include "CToviSelectProfileDlg.h"

#include "CToviPictureCtrl.h"
#include "CToviProfileCollection.h"
#include "CToviSecureEdit.h"
#include "toviMessageBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cstring>

namespace
{
constexpr int kPictureSize = 96;

// Paints a 440 by 52 left-to-right gradient with the title in bold at 1.4 times the font size,
// inset 16 pixels on each side. The label stretches it to the dialog's width.
QPixmap drawHeader(const QString& title)
{
    QPixmap pixmap(440, 52);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, pixmap.width(), 0);
    gradient.setColorAt(0, QColor(0x1F, 0x4E, 0x79));
    gradient.setColorAt(1, QColor(0x3C, 0x9D, 0x9B));
    painter.fillRect(pixmap.rect(), gradient);
    QFont font = painter.font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(pixmap.rect().adjusted(16, 0, -16, 0), Qt::AlignVCenter | Qt::AlignLeft, title);
    return pixmap;
}

// A head and shoulders, for profiles without a picture.
QPixmap drawDefaultPicture()
{
    QPixmap pixmap(kPictureSize, kPictureSize);
    pixmap.fill(QColor(0xE8, 0xEE, 0xF2));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x9A, 0xAB, 0xB8));
    // The 36-pixel head starts at x 30, so its centre is at 48, half of 96. The shoulder curves
    // are mirror images around that same 48.
    painter.drawEllipse(QRectF(30, 14, 36, 36));
    QPainterPath shoulders;
    shoulders.moveTo(14, kPictureSize);
    shoulders.cubicTo(14, 62, 30, 54, 48, 54);
    shoulders.cubicTo(66, 54, 82, 62, 82, kPictureSize);
    shoulders.closeSubpath();
    painter.drawPath(shoulders);
    painter.setPen(QColor(0xB8, 0xC4, 0xCE));
    painter.setBrush(Qt::NoBrush);
    // Half-pixel coordinates put the 1-pixel antialiased border on pixel centres, so it draws
    // sharp.
    painter.drawRect(QRectF(0.5, 0.5, kPictureSize - 1, kPictureSize - 1));
    return pixmap;
}
} // namespace

// m_Profiles is a reference, so the caller's collection must outlive the dialog.
CToviSelectProfileDlg::CToviSelectProfileDlg(CToviProfileCollection& profiles, QWidget* parent)
    : QDialog(parent), m_Profiles(profiles)
{
    setWindowTitle(tr("Select your profile"));
    setModal(true);

    auto* header = new QLabel(this);
    header->setObjectName(QStringLiteral("header"));
    header->setPixmap(drawHeader(tr("Select your profile")));
    header->setScaledContents(true);
    header->setMinimumHeight(52);
    header->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget(tabs);
    tabs->addTab(page, tr("Profile Selection"));

    m_pPictureStack = new QStackedWidget(page);
    m_pPictureStack->setFixedSize(kPictureSize, kPictureSize);
    m_pPicture = new CToviPictureCtrl(m_pPictureStack);
    m_pPicture->setObjectName(QStringLiteral("picture"));
    m_pDefaultPicture = new QLabel(m_pPictureStack);
    m_pDefaultPicture->setObjectName(QStringLiteral("defaultPicture"));
    m_pDefaultPicture->setPixmap(drawDefaultPicture());
    // The placeholder is shown until a selected profile's picture actually loads.
    m_pPictureStack->addWidget(m_pDefaultPicture);
    m_pPictureStack->addWidget(m_pPicture);
    m_pPictureStack->setCurrentWidget(m_pDefaultPicture);

    m_pProfileList = new QComboBox(page);
    m_pProfileList->setObjectName(QStringLiteral("profileName"));
    m_pProfileList->setMinimumWidth(220);
    m_pPassword = new CToviSecureEdit(page);
    m_pPassword->setObjectName(QStringLiteral("password"));
    m_pPassword->InitializeSecurity();

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->addRow(tr("Profile Name :"), m_pProfileList);
    form->addRow(tr("Password :"), m_pPassword);
    auto* pageLayout = new QHBoxLayout(page);
    pageLayout->setContentsMargins(12, 12, 12, 12);
    pageLayout->setSpacing(16);
    pageLayout->addWidget(m_pPictureStack, 0, Qt::AlignTop);
    pageLayout->addLayout(form, 1);

    auto* buttons = new QDialogButtonBox(this);
    m_pLoginButton = buttons->addButton(tr("Login"), QDialogButtonBox::AcceptRole);
    m_pLoginButton->setObjectName(QStringLiteral("login"));
    m_pLoginButton->setDefault(true);
    QPushButton* cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancel"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->addWidget(header);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 4, 12, 0);
    body->addWidget(tabs);
    body->addWidget(buttons);
    layout->addLayout(body);
    // The dialog takes exactly the size of its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Each name is inserted at the top, so the list reverses the collection's order; for example
    // A, B, C is shown as C, B, A.
    for (CToviProfile* profile = m_Profiles.GetFirst(); profile; profile = m_Profiles.GetNext())
        m_pProfileList->insertItem(0, profile->GetLoginName());
    // No profile is preselected, so Login first requires the user to choose one.
    m_pProfileList->setCurrentIndex(-1);
    if (m_pProfileList->count() == 0)
    {
        m_pProfileList->setEnabled(false);
        m_pPassword->setEnabled(false);
        m_pLoginButton->setEnabled(false);
    }

    // This is connected only after filling and clearing the selection, so OnSelChange does not run
    // during construction.
    connect(m_pProfileList, &QComboBox::currentIndexChanged, this, [this] { OnSelChange(); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_pProfileList->setFocus();
}

CToviSelectProfileDlg::~CToviSelectProfileDlg() = default;

void CToviSelectProfileDlg::OnSelChange()
{
    // The picture is reset to the placeholder first, so a profile with no picture, or one that
    // fails to load, never shows the previous profile's picture.
    m_pPicture->Clear();
    m_pPictureStack->setCurrentWidget(m_pDefaultPicture);
    // This looks up the caller's collection as filled at construction, not the file.
    const CToviProfile* profile = m_Profiles[m_pProfileList->currentText()];
    if (profile && !profile->GetPicture().isEmpty() && m_pPicture->SetBitmap(profile->GetPicture()))
        m_pPictureStack->setCurrentWidget(m_pPicture);
}

void CToviSelectProfileDlg::OnOK()
{
    if (m_pProfileList->currentIndex() < 0)
    {
        toviMessageBox(MB_OK | MB_ICONWARNING, tr("Please select a profile."));
        m_pProfileList->setFocus();
        return;
    }
    if (m_pPassword->GetContentSize() == 0 || !m_pPassword->GetContent())
    {
        toviMessageBox(MB_OK | MB_ICONWARNING, tr("The password field is empty. Please enter a password."));
        m_pPassword->setFocus();
        return;
    }
    const QString login = m_pProfileList->currentText();
    // The file is read again here, so a profile removed after the list was filled is reported as
    // not found, and a changed password is checked against its current value.
    CToviProfileCollection current(m_Profiles.GetPath());
    const CToviProfile* profile = current[login];
    if (!profile)
    {
        toviMessageBox(MB_OK | MB_ICONWARNING, CToviProfileCollection::GetNotFoundText());
        m_pProfileList->setFocus();
        return;
    }
    if (!profile->IsPasswordValid(m_pPassword->GetContent()))
    {
        toviMessageBox(MB_OK | MB_ICONWARNING, tr("The password you typed is incorrect."));
        // A wrong password wipes the field but keeps the chosen profile.
        m_pPassword->OnDelete();
        return;
    }
    // Any copy kept from an earlier call is freed before a new one is made.
    m_Password.Free();
    m_pPasswordText = nullptr;
    const auto size = std::uint32_t(m_pPassword->GetContentSize());
    // One extra byte holds the terminator; for example an 8-character password takes 9 bytes, with
    // copy[8] set to '\0'. If allocation fails, the dialog stays open and m_pPasswordText stays
    // null.
    auto* copy = static_cast<char*>(m_Password.Malloc(size + 1));
    if (!copy)
        return;
    std::memcpy(copy, m_pPassword->GetContent(), size);
    copy[size] = '\0';
    m_pPasswordText = copy;
    m_csLoginName = login;
    accept();
}
