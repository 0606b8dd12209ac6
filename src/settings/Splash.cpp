// The profile chooser at start-up: checks the engine, lists the users, publishes the chosen profile.
#include "settings/Splash.h"

#include "platform/DialogResponder.h"
#include "platform/MsgBox.h"
#include "platform/TextOrder.h"
#include "platform/Twips.h"
#include "platform/VbMath.h"
#include "settings/ProfileNames.h"
#include "settings/Settings.h"
#include "settings/SettingsLoader.h"
#include "settings/UsersFile.h"
#include "settings/VersionGate.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {

// Places a child in twips, as the window was designed.
void place(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(Twips::rect(left, top, width, height));
}

QPixmap startPicture(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor navy(0, 0, 128);
    p.setPen(QPen(navy, size / 24.0));
    p.setBrush(QColor(205, 225, 250));
    const QRectF globe(size * 0.1, size * 0.1, size * 0.8, size * 0.8);
    p.drawEllipse(globe);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(globe.adjusted(size * 0.22, 0, -size * 0.22, 0));
    p.drawLine(QPointF(globe.left(), globe.center().y()), QPointF(globe.right(), globe.center().y()));
    p.drawLine(QPointF(globe.center().x(), globe.top()), QPointF(globe.center().x(), globe.bottom()));
    // A magnifying glass over the globe: searching the web.
    p.setPen(QPen(QColor(180, 40, 40), size / 12.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(size * 0.66, size * 0.66), QPointF(size * 0.9, size * 0.9));
    p.setPen(QPen(QColor(180, 40, 40), size / 18.0));
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawEllipse(QPointF(size * 0.56, size * 0.56), size * 0.16, size * 0.16);
    return pm;
}

const int kWidth = 5400;    // inner width, twips
const int kHeight = 4200;
const int kPicture = 1200;

} // namespace

Splash::Splash(Settings &settings, SettingsLoader &loader, const Registry &registry,
               const QString &appDir, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_settings(settings), m_loader(loader), m_registry(registry), m_appDir(appDir)
{
    setObjectName(QStringLiteral("Splash"));
    setModal(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFixedSize(Twips::toPixels(kWidth), Twips::toPixels(kHeight));
    // A fixed border around the white window.
    setStyleSheet(QStringLiteral("QDialog#Splash { border: 1px solid #404040; background: white; }"));

    const QColor darkBlue(0, 0, 128);
    auto *lblProductName = new QLabel(QStringLiteral("Navigateur \u00e9ducatif Qorv"), this);
    lblProductName->setObjectName(QStringLiteral("lblProductName"));
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSizeF(21.75);
    f.setBold(true);
    f.setItalic(true);
    lblProductName->setFont(f);
    lblProductName->setAlignment(Qt::AlignCenter);
    QPalette lp = lblProductName->palette();
    lp.setColor(QPalette::WindowText, darkBlue);
    lblProductName->setPalette(lp);
    place(lblProductName, 120, 120, kWidth - 240, 600);

    auto *lblVersion = new QLabel(QStringLiteral("Version 1.0"), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    QFont vf(QStringLiteral("Times New Roman"));
    vf.setPointSizeF(11.25);
    vf.setBold(true);
    lblVersion->setFont(vf);
    lblVersion->setPalette(lp);
    lblVersion->setAlignment(Qt::AlignCenter);
    place(lblVersion, 120, 720, kWidth - 240, 300);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(startPicture(Twips::toPixels(kPicture)));
    place(Picture1, 0, 1080, kPicture, kPicture);

    auto *Label1 = new QLabel(QStringLiteral("Profil utilisateur :"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    place(Label1, 480, 2640, 1560, 300);

    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    place(Combo1, 2040, 2580, 2760, 360);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    place(cmdOK, kWidth / 2 - 600, 3360, 1200, 420);
    connect(cmdOK, &QPushButton::clicked, this, &Splash::cmdOK_Click);
    // The editable box keeps Enter for itself: Enter there means "OK" too.
    connect(Combo1->lineEdit(), &QLineEdit::returnPressed, this, &Splash::cmdOK_Click);
}

bool Splash::Load()
{
    // Centre the picture: half the inner width, rounded, minus half its width, rounded.
    const qint64 left = VbMath::roundHalfEven(kWidth / 2.0) - VbMath::roundHalfEven(kPicture / 2.0);
    Picture1->move(Twips::toPixels(int(left)), Picture1->y());

    if (!VersionGate::passes(VersionGate::engineVersion(m_registry))) {
        MsgBox(VersionGate::message(), vbCritical | vbOKOnly);
        return false;
    }

    m_loader.LoadSettings(m_settings.SettingsPath);

    // The list is kept sorted: the names are sorted once, then listed in one go.
    const QStringList names = UsersFile::read(m_settings.usersListPath(m_appDir));
    QStringList sorted;
    sorted.reserve(names.size());
    for (int i : TextOrder::order(names))
        sorted << names[i];
    Combo1->clear();
    Combo1->addItems(sorted);
    Combo1->setEditText(QStringLiteral("invit\u00e9"));
    return true;
}

void Splash::cmdOK_Click()
{
    if (m_published)
        return;
    const QString name = Combo1->currentText();
    const QString root = m_settings.profilesRoot(m_appDir);
    const QString refusal = ProfileNames::refusal(name, root, m_appDir);
    if (!refusal.isEmpty()) {
        MsgBox(refusal, vbExclamation | vbOKOnly);
        return;
    }
    m_context.ProfileFolder = root + name;
    m_context.ProfilesRoot = root;
    m_context.CurrentUser = name;
    m_published = true;
    accept();
}

std::optional<ProfileContext> Splash::run()
{
    if (!Load())
        return std::nullopt;
    if (DialogResponder::active()) {
        // Under a test responder the chooser is answered instead of shown.
        QStringList listed;
        for (int i = 0; i < Combo1->count(); ++i)
            listed << Combo1->itemText(i);
        while (!m_published) {
            DialogCall call;
            call.kind = QStringLiteral("Splash");
            call.text = listed.join(QLatin1Char('\n'));
            call.defaultText = Combo1->currentText();
            const auto answer = DialogResponder::answer(call);
            if (!answer || !answer->isValid())
                return std::nullopt;
            Combo1->setEditText(answer->toString());
            cmdOK_Click();
        }
        return m_context;
    }
    move(screen() ? screen()->availableGeometry().center() - rect().center() : pos());
    Combo1->setFocus();
    exec();
    if (!m_published)
        return std::nullopt;
    return m_context;
}

void Splash::reject()
{
    // Only "OK" leaves the chooser: a run without a profile has nowhere to write.
}

void Splash::closeEvent(QCloseEvent *event)
{
    if (m_published)
        event->accept();
    else
        event->ignore();
}
