// The about box: the program, its version and maker, support links and the system information tool.
#include "guide/frmAbout.h"

#include "browser/frmBrowser.h"
#include "platform/MsgBox.h"
#include "platform/Paths.h"
#include "platform/ProfileStrings.h"
#include "platform/Shell.h"
#include "platform/SmallFace.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardPaths>

namespace {

// Where a family is missing, the next one of the list stands in for it
// (fontconfig's own stand-in for some of them is a script face).
QFont makeFont(const QStringList &families, qreal points, bool bold = false, bool italic = false)
{
    QFont f;
    f.setFamilies(families);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

void setColour(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

const QColor kLinkBlue(0, 0, 255);   // &H00FF0000&

} // namespace

void frmAbout::provideSystemInformationPath(Registry &registry)
{
    registry.setProvider(RegistryRoot::LocalMachine, sysInfoKey(), QStringLiteral("PATH"),
                         []() -> std::optional<RegistryValue> {
                             const QString program = findSystemInformationProgram();
                             if (program.isEmpty())
                                 return std::nullopt;
                             return RegistryValue{RegistryValue::Text, program, 0};
                         });
}

QString frmAbout::findSystemInformationProgram()
{
    for (const char *name : {"hardinfo", "gnome-system-monitor", "plasma-systemmonitor"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

frmAbout::frmAbout(frmBrowser &window, const Registry &registry)
    : QDialog(&window, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_window(window), m_registry(registry)
{
    setObjectName(QStringLiteral("frmAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(SmallFace::of(font()));   // the buttons' face; the labels have their own
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Support technique"));
    setFixedSize(Twips::toPixels(5490), Twips::toPixels(3525));
    setMouseTracking(true);

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    const QIcon icon = window.windowIcon().isNull() ? QApplication::windowIcon() : window.windowIcon();
    picIcon->setPixmap(icon.pixmap(32, 32));
    picIcon->move(Twips::toPixels(138), Twips::toPixels(240));
    picIcon->adjustSize();

    const QColor black(0, 0, 0);
    lblTitle = label(QStringLiteral("lblTitle"), QStringLiteral("Navigateur éducatif Qorv"), 1440, 240, 3855, 480);
    lblTitle->setFont(makeFont({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")}, 18, true, true));
    setColour(lblTitle, black);
    lblDescription = label(QStringLiteral("lblDescription"), QStringLiteral("Qorvena"), 1560, 720, 3375, 300);
    lblDescription->setFont(makeFont({QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"), QStringLiteral("DejaVu Sans")}, 9, true));
    setColour(lblDescription, black);
    lblVersion = label(QStringLiteral("lblVersion"), QStringLiteral("1.0"), 1704, 1159, 3255, 225);
    lblVersion->setFont(makeFont({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")}, 8.25, true));

    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    Line1->setGeometry(Twips::toPixels(120), Twips::toPixels(1560) - 1, Twips::toPixels(5400 - 120), 2);

    // The maker's labels: no postal address or registration number to show.
    lblMaker = label(QStringLiteral("lblMaker"), QStringLiteral("Projet Qorv"), 360, 1800, 0, 0);
    lblAddress = label(QStringLiteral("lblAddress"), QStringLiteral("—"), 360, 2130, 0, 0);
    Label1 = label(QStringLiteral("Label1"), QStringLiteral("Mel  :"), 360, 2460, 615, 255);
    Mel = label(QStringLiteral("Mel"), SupportMailAddress, 960, 2460, 2895, 255);
    Mel->setWordWrap(true);
    Label2 = label(QStringLiteral("Label2"), QStringLiteral("Site web  :"), 360, 2790, 975, 255);
    Web = label(QStringLiteral("Web"), SupportSiteAddress, 1440, 2790, 2175, 315);
    lblRegistrationCaption = label(QStringLiteral("lblRegistrationCaption"), QStringLiteral("SIRET :"), 360, 3120, 0, 0);
    lblRegistration = label(QStringLiteral("lblRegistration"), QStringLiteral("—"), 1440, 3120, 0, 0);
    for (QLabel *l : {lblMaker, lblAddress, Label1, Mel, Label2, Web, lblRegistrationCaption, lblRegistration}) {
        l->setFont(makeFont({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}, 9.75));
        setColour(l, black);
        if (l->width() == 0)
            l->adjustSize();
    }
    for (QLabel *link : {Mel, Web}) {
        setColour(link, kLinkBlue);
        link->setMouseTracking(true);
        link->installEventFilter(this);
    }

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(Twips::toPixels(4080), Twips::toPixels(2520), Twips::toPixels(1260), Twips::toPixels(345));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);   // Escape rejects, which closes as well

    cmdSysInfo = new QPushButton(QStringLiteral("&Info système "), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setGeometry(Twips::toPixels(4080), Twips::toPixels(3000), Twips::toPixels(1245), Twips::toPixels(345));
    cmdSysInfo->setAutoDefault(false);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);
}

QLabel *frmAbout::label(const QString &name, const QString &text, int left, int top, int width, int height)
{
    auto *l = new QLabel(text, this);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setGeometry(Twips::rect(left, top, width, height));
    return l;
}

void frmAbout::setLinkUnderline(QLabel *link, bool underline)
{
    QFont f = link->font();
    f.setUnderline(underline);
    link->setFont(f);
    setColour(link, kLinkBlue);
}

bool frmAbout::eventFilter(QObject *watched, QEvent *event)
{
    auto *link = qobject_cast<QLabel *>(watched);
    if (link && (link == Web || link == Mel)) {
        if (event->type() == QEvent::MouseMove) {
            setLinkUnderline(link, true);
            return true;   // not the box's background
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *me = static_cast<QMouseEvent *>(event);
            if (me->button() == Qt::LeftButton && link->rect().contains(me->position().toPoint())) {
                if (link == Web)
                    Web_Click();
                else
                    Mel_Click();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmAbout::mouseMoveEvent(QMouseEvent *event)
{
    // The box's own background: the links keep their moves (eventFilter), and
    // the other controls, which do not track the mouse, report none.
    setLinkUnderline(Web, false);
    setLinkUnderline(Mel, false);
    QDialog::mouseMoveEvent(event);
}

void frmAbout::Web_Click()
{
    m_window.NewTab(SupportSiteAddress + QLatin1Char('/'), TabModel::PlainTab);
    close();
}

void frmAbout::Mel_Click()
{
    ShellOpenMail(QStringLiteral("mailto:") + SupportMailAddress);
}

void frmAbout::ShellOpenMail(const QString &file)
{
    // The desktop gives no reason for a failure: every failure counts as "no
    // program for mailto: addresses", which lets the user choose one.
    const QUrl url(file);
    if (Shell::open(url))
        return;
    MsgBox(mailFailedMessage(), vbOKOnly);
    Shell::choose(url);
}

bool frmAbout::GetKeyValue(RegistryRoot KeyRoot, const QString &KeyName, const QString &SubKeyRef, QString &KeyVal) const
{
    const std::optional<RegistryValue> v = m_registry.value(KeyRoot, KeyName, SubKeyRef);
    if (!v) {
        KeyVal.clear();
        return false;
    }
    if (v->type == RegistryValue::Dword) {
        KeyVal = QString::number(v->dword, 16).toUpper();
        return true;
    }
    // The text as stored, closed by its NUL, must fit the buffer of 1,024 characters.
    QString text = v->text;
    if (!text.endsWith(QChar(QChar::Null)))
        text += QChar(QChar::Null);
    if (text.size() > 1024) {
        KeyVal.clear();
        return false;
    }
    text.chop(1);
    KeyVal = text;
    return true;
}

void frmAbout::StartSysInfo()
{
    QString path;
    if (GetKeyValue(RegistryRoot::LocalMachine, sysInfoKey(), QStringLiteral("PATH"), path)) {
        if (!Shell::startProgram(path, {}))
            MsgBox(unavailableMessage(), vbOKOnly);
        return;
    }
    if (GetKeyValue(RegistryRoot::LocalMachine, sysInfoLocationKey(), QStringLiteral("MSINFO"), path)) {
        const QString file = path + QStringLiteral("\\MSINFO32.EXE");
        if (PathExists(file) && Shell::startProgram(Paths::local(file), {}))
            return;
    }
    MsgBox(unavailableMessage(), vbOKOnly);
}
