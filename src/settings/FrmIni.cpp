// The settings editor: the settings file as an editable tree, and the users list with add and delete.
#include "settings/FrmIni.h"

#include "platform/InputBox.h"
#include "platform/MsgBox.h"
#include "platform/ProfileStrings.h"
#include "platform/TextFile.h"
#include "platform/WaitCursor.h"
#include "platform/WindowRegistry.h"
#include "settings/AdminPassword.h"
#include "settings/Profiles.h"
#include "settings/Settings.h"
#include "settings/SettingsLoader.h"
#include "settings/UsersFile.h"
#include "settings/frmUtil.h"

#include <QAction>
#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>

namespace {

const QString kMask = QStringLiteral("********");
const QString kRootId = QStringLiteral("root");

// The key of the administrator password, recognised as the settings loader
// finds it: letter case and surrounding blanks aside.
bool isPasswordKey(const QString &section, const QString &key)
{
    return section.trimmed().compare(QLatin1String("Profils"), Qt::CaseInsensitive) == 0
        && key.trimmed().compare(QLatin1String("Mot de passe"), Qt::CaseInsensitive) == 0;
}

QString namePart(const QString &label)
{
    return label.left(label.indexOf(QLatin1Char('=')));
}

bool isPasswordNode(const QTreeWidgetItem *node)
{
    return FrmIni::nodeKind(node) == 3 && isPasswordKey(node->parent()->text(0), namePart(node->text(0)));
}

QString keyLabel(const QString &section, const QString &key, const QString &value)
{
    return key + QLatin1Char('=') + (isPasswordKey(section, key) ? kMask : value);
}

// The tree gives its items to the delegate.
class IniTree : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    using QTreeWidget::itemFromIndex;
};

// In-place editing of a key node: the edit starts from the editor's text and
// its end goes to the editor, which decides what the node shows; the model is
// never written by the view.
class LabelEditDelegate : public QStyledItemDelegate {
public:
    LabelEditDelegate(FrmIni *editor, IniTree *tree) : QStyledItemDelegate(tree), m_editor(editor), m_tree(tree) {}

    void setEditorData(QWidget *widget, const QModelIndex &index) const override
    {
        if (auto *line = qobject_cast<QLineEdit *>(widget))
            line->setText(m_editor->labelEditStart(m_tree->itemFromIndex(index)));
    }
    void setModelData(QWidget *widget, QAbstractItemModel *, const QModelIndex &index) const override
    {
        auto *line = qobject_cast<QLineEdit *>(widget);
        if (!line)
            return;
        // The end of the edit may show a message: do it once the view has closed the editor.
        const QPersistentModelIndex at(index);
        const QString text = line->text();
        QPointer<FrmIni> editor(m_editor);
        IniTree *tree = m_tree;
        QTimer::singleShot(0, m_editor, [editor, tree, at, text] {
            if (editor && at.isValid())
                editor->tv_AfterLabelEdit(tree->itemFromIndex(at), text);
        });
    }

private:
    FrmIni *m_editor;
    IniTree *m_tree;
};

QLabel *label(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    return l;
}

QPushButton *button(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Enter in the tree or in a label edit must not press "Ok".
    b->setAutoDefault(false);
    return b;
}

QAction *menuItem(QMenu *menu, const QString &name, const QString &text)
{
    QAction *a = menu->addAction(text);
    a->setObjectName(name);
    return a;
}

} // namespace

FrmIni::FrmIni(WindowRegistry &windows, Settings &settings, SettingsLoader &loader, const AppPaths &paths,
               const ProfileContext &published, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint),
      m_windows(windows), m_settings(settings), m_loader(loader), m_paths(paths), m_published(published)
{
    setObjectName(QStringLiteral("FrmIni"));
    setWindowTitle(QStringLiteral("Options du navigateur QORV "));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto *fraTitle = new QFrame(this);
    fraTitle->setObjectName(QStringLiteral("fraTitle"));
    fraTitle->setAutoFillBackground(true);
    QPalette band = fraTitle->palette();
    band.setColor(QPalette::Window, QColor(0, 0, 128));
    band.setColor(QPalette::WindowText, Qt::white);
    fraTitle->setPalette(band);
    auto *Label3 = label(QStringLiteral("Label3"),
                         QStringLiteral("Tout changement dans le fichier ini ne prend effet qu'apr\u00e8s "
                                        "red\u00e9marrage du programme."), fraTitle);
    Label3->setAlignment(Qt::AlignCenter);
    QFont bold = Label3->font();
    bold.setBold(true);
    Label3->setFont(bold);
    auto *bandLayout = new QVBoxLayout(fraTitle);
    bandLayout->addWidget(Label3);

    auto *Label6 = label(QStringLiteral("Label6"),
        QStringLiteral("QORV stocke les informations de vos sessions, de vos notes, de vos favoris et de vos "
                       "fichiers en m\u00e9moire dans votre profil personnel. Pour ce faire, chaque utilisateur "
                       "doit cr\u00e9er son compte. Vous pouvez ensuite d\u00e9placer ce profil dans un autre "
                       "r\u00e9pertoire ou sur un autre ordinateur en modifiant le chemin d'acc\u00e8s dans les "
                       "Options (rubrique Profils) :"), this);

    auto *Label2 = label(QStringLiteral("Label2"), QStringLiteral("Liste des utilisateurs :"), this);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setMinimumSize(160, 300);
    List1->viewport()->installEventFilter(this);
    CmdAjouter = button(QStringLiteral("CmdAjouter"), QStringLiteral("Ajouter un utilisateur"), this);
    auto *Label5 = label(QStringLiteral("Label5"), QStringLiteral("Cliquer sur un utilisateur pour le supprimer"), this);

    auto *Label4 = label(QStringLiteral("Label4"), QStringLiteral("Options :"), this);
    auto *tree = new IniTree(this);
    tv = tree;
    tv->setObjectName(QStringLiteral("tv"));
    tv->setHeaderHidden(true);
    tv->setColumnCount(1);
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv->setItemDelegate(new LabelEditDelegate(this, tree));
    tv->setMinimumSize(440, 300);
    tv->viewport()->installEventFilter(this);
    auto *Label1 = label(QStringLiteral("Label1"),
        QStringLiteral("D\u00e9ployer l'arborescence et cliquer du bouton droit pour modifier un param\u00e8tre. "
                       "Il est conseill\u00e9 de faire une copie de sauvegarde du fichier 'qorv.ini' avant de "
                       "modifier les param\u00e8tres (sinon l'application pourrait ne plus d\u00e9marrer)."), this);

    CmdOK = button(QStringLiteral("CmdOK"), QStringLiteral("Ok"), this);
    CmdAnnuler = button(QStringLiteral("CmdAnnuler"), QStringLiteral("Annuler"), this);
    inistatus = new QLabel(this);
    inistatus->setObjectName(QStringLiteral("inistatus"));
    inistatus->setFrameShape(QFrame::Panel);
    inistatus->setFrameShadow(QFrame::Sunken);
    inistatus->setWordWrap(true);

    MnuMouse = new QMenu(this);
    MnuMouse->setObjectName(QStringLiteral("MnuMouse"));
    MnuAddKey = menuItem(MnuMouse, QStringLiteral("MnuAddKey"), QStringLiteral("Ajouter un param\u00e8tre"));
    MnuModifyKey = menuItem(MnuMouse, QStringLiteral("MnuModifyKey"), QStringLiteral("Modifier un param\u00e8tre"));
    MnuDeleteKey = menuItem(MnuMouse, QStringLiteral("MnuDeleteKey"), QStringLiteral("Effacer un param\u00e8tre"));
    MnuMouse->addSeparator();
    MnuAddSection = menuItem(MnuMouse, QStringLiteral("MnuAddSection"), QStringLiteral("Ajouter une section"));
    MnuDeleteSection = menuItem(MnuMouse, QStringLiteral("MnuDeleteSection"), QStringLiteral("Effacer une section"));

    auto *left = new QVBoxLayout;
    left->addWidget(Label2);
    left->addWidget(List1, 1);
    left->addWidget(CmdAjouter);
    left->addWidget(Label5);
    auto *right = new QVBoxLayout;
    right->addWidget(Label4);
    right->addWidget(tv, 1);
    right->addWidget(Label1);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 0);
    columns->addLayout(right, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CmdOK);
    buttons->addWidget(CmdAnnuler);
    auto *body = new QVBoxLayout;
    body->addWidget(Label6);
    body->addLayout(columns, 1);
    body->addLayout(buttons);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(fraTitle);
    outer->addLayout(body, 1);
    outer->addWidget(inistatus);
    body->setContentsMargins(9, 6, 9, 6);
    Label6->setMaximumWidth(List1->minimumWidth() + tv->minimumWidth() + 24);
    outer->setSizeConstraint(QLayout::SetFixedSize);

    connect(CmdAjouter, &QPushButton::clicked, this, &FrmIni::CmdAjouter_Click);
    connect(CmdOK, &QPushButton::clicked, this, &FrmIni::CmdOK_Click);
    connect(CmdAnnuler, &QPushButton::clicked, this, &FrmIni::CmdAnnuler_Click);
    connect(MnuAddKey, &QAction::triggered, this, &FrmIni::MnuAddKey_Click);
    connect(MnuModifyKey, &QAction::triggered, this, &FrmIni::MnuModifyKey_Click);
    connect(MnuDeleteKey, &QAction::triggered, this, &FrmIni::MnuDeleteKey_Click);
    connect(MnuAddSection, &QAction::triggered, this, &FrmIni::MnuAddSection_Click);
    connect(MnuDeleteSection, &QAction::triggered, this, &FrmIni::MnuDeleteSection_Click);
}

FrmIni::~FrmIni() = default;

void FrmIni::centreOnScreen(QWidget *window)
{
    window->adjustSize();
    if (QScreen *screen = window->screen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

QString FrmIni::settingsPath() const
{
    return m_settings.SettingsPath;
}

QString FrmIni::profilesRoot() const
{
    return m_settings.profilesRoot(m_paths.appDir);
}

QString FrmIni::publishedRoot() const
{
    // The chooser publishes the root before the main window runs; the current
    // settings stand in only where nothing was published.
    return m_published.ProfilesRoot.isEmpty() ? profilesRoot() : m_published.ProfilesRoot;
}

QString FrmIni::usersListPath() const
{
    return m_settings.usersListPath(m_paths.appDir);
}

bool FrmIni::Load()
{
    if (!PathExists(settingsPath())) {
        MsgBox(QStringLiteral("Le fichier d'initialisation 'QORV.ini' est absent du dossier de l'application."),
               vbOKOnly, QStringLiteral("Error ..."));
        close();
        return false;
    }
    LoadIniTree(settingsPath());
    List1->clear();
    if (!m_settings.UsersFile.isEmpty())
        List1->addItems(UsersFile::read(usersListPath()));
    // A closed editor is hidden at once and deleted a moment later: the registry
    // counts it while it is shown.
    m_windows.registerOpen(QStringLiteral("FrmIni"), this);
    return true;
}

QStringList FrmIni::GetSectionNames(const QString &fileName)
{
    QStringList names;
    const auto text = TextFile::read(fileName);
    if (!text)
        return names;
    for (const QString &line : TextFile::splitLines(*text)) {
        if (line.size() >= 2 && line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')))
            names << line.mid(1, line.size() - 2);
    }
    return names;
}

QStringList FrmIni::GetKeyNames(const QString &section, const QString &fileName)
{
    // The list comes as the profile-string services give it: each name followed
    // by NUL, the whole ended by one more NUL, in a buffer of 2,048 characters.
    // A list too long for it is cut to 2,046 characters and ended by two NULs,
    // so the name that the cut falls in is lost with those after it.
    constexpr qsizetype kBuffer = 2048;
    QString list = ::GetKeyNames(section, fileName);
    if (list.size() + 1 > kBuffer)
        list.truncate(kBuffer - 2);
    QStringList names;
    while (list.contains(QChar(QChar::Null)))
        names << PopNullSeparatedItem(list);
    return names;
}

void FrmIni::LoadIniTree(const QString &file)
{
    tv->clear();
    m_node = nullptr;
    m_kind = 0;
    auto *root = new QTreeWidgetItem(tv, {QStringLiteral("Sections")});
    root->setData(0, Qt::UserRole, kRootId);
    for (const QString &section : GetSectionNames(file)) {
        auto *sectionNode = new QTreeWidgetItem(root, {section});
        for (const QString &key : GetKeyNames(section, file)) {
            const QString value = isPasswordKey(section, key) ? QString()
                                                               : ReadIniKeyWithDefault(section, key, QString(), file);
            auto *keyNode = new QTreeWidgetItem(sectionNode, {keyLabel(section, key, value)});
            keyNode->setFlags(keyNode->flags() | Qt::ItemIsEditable);
        }
    }
    tv->collapseAll();
}

int FrmIni::nodeKind(const QTreeWidgetItem *node)
{
    if (!node)
        return 0;
    if (!node->parent())
        return 1;
    if (!node->parent()->parent())
        return 2;
    return 3;
}

bool FrmIni::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        tv_MouseUp(mouse->button(), mouse->position().toPoint());
    } else if (watched == List1->viewport() && event->type() == QEvent::MouseButtonPress
               && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // The list sets its selection when it gets the press after this filter;
        // the question is asked once that is done.
        QTimer::singleShot(0, this, &FrmIni::List1_MouseDown);
    }
    return QDialog::eventFilter(watched, event);
}

void FrmIni::tv_MouseUp(Qt::MouseButton button, const QPoint &pos)
{
    QTreeWidgetItem *node = tv->itemAt(pos);
    if (node) {
        tv->setCurrentItem(node);
    } else {
        const QList<QTreeWidgetItem *> selected = tv->selectedItems();
        node = selected.isEmpty() ? nullptr : selected.first();
    }
    m_node = node;
    m_kind = nodeKind(node);
    if (button != Qt::RightButton)
        return;
    MnuAddKey->setEnabled(m_kind == 2);
    MnuModifyKey->setEnabled(m_kind == 3);
    MnuDeleteKey->setEnabled(m_kind == 3);
    MnuAddSection->setEnabled(m_kind <= 1);
    MnuDeleteSection->setEnabled(m_kind == 2);
    MnuMouse->popup(tv->viewport()->mapToGlobal(pos));
}

void FrmIni::reportWrite(bool written)
{
    const QString failure = QStringLiteral("Modification non enregistr\u00e9e : le fichier %1 n'a pas pu \u00eatre "
                                           "modifi\u00e9.").arg(settingsPath());
    // A later edit that is written takes back the report of an earlier failure.
    if (!written)
        inistatus->setText(failure);
    else if (inistatus->text() == failure)
        inistatus->clear();
}

void FrmIni::MnuAddKey_Click()
{
    if (m_kind != 2 || !m_node)
        return;
    const QString section = m_node->text(0);
    const QString title = QStringLiteral("Ajouter un param\u00e8tre");
    const QString answer = InputBox(QStringLiteral("Nom du param\u00e8tre ?"), title);
    const qsizetype eq = answer.indexOf(QLatin1Char('='));
    const QString name = answer.left(eq);
    QString value = answer.mid(eq + 1);
    const bool password = isPasswordKey(section, name);
    if (eq < 0 || (password && value.isEmpty())) {
        MsgBox(QStringLiteral("Param\u00e8tre non valide"), vbExclamation, title);
        return;
    }
    if (password)
        value = AdminPassword::hash(value);
    const bool written = WriteIniKey(section, name, value, settingsPath());
    LoadIniTree(settingsPath());
    reportWrite(written);
}

void FrmIni::MnuModifyKey_Click()
{
    if (m_kind != 3 || !m_node)
        return;
    tv->scrollToItem(m_node);
    tv->editItem(m_node, 0);
}

QString FrmIni::labelEditStart(const QTreeWidgetItem *node) const
{
    if (!node)
        return QString();
    // The password is typed whole: its edit starts from "name=" alone.
    if (isPasswordNode(node))
        return namePart(node->text(0)) + QLatin1Char('=');
    return node->text(0);
}

void FrmIni::tv_AfterLabelEdit(QTreeWidgetItem *node, const QString &newText)
{
    if (nodeKind(node) != 3)
        return;
    if (!newText.contains(QLatin1Char('='))) {
        MsgBox(QStringLiteral("Param\u00e8tre non valide"), vbExclamation, QStringLiteral("Modifier le param\u00e8tre"));
        return;   // the node keeps its text
    }
    const QString text = newText.trimmed();
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    const QString name = text.left(eq).trimmed();
    const QString value = text.mid(eq + 1).trimmed();
    const QString section = node->parent()->text(0);
    const bool password = isPasswordKey(section, name);
    if (password && value.isEmpty())
        return;   // an empty password is never written: the edit counts as cancelled
    if (!WriteIniKey(section, name, password ? AdminPassword::hash(value) : value, settingsPath())) {
        reportWrite(false);
        return;   // the node keeps its text
    }
    const QString shown = password ? kMask : value;
    node->setText(0, name + QLatin1Char('=') + shown);
    inistatus->setText(QStringLiteral("Param\u00e8tre pour: [") + name + QStringLiteral("] Param\u00e8tre: [") + shown
                       + QStringLiteral("] maintenant enregistr\u00e9 dans le fichier: ") + settingsPath());
}

void FrmIni::MnuDeleteKey_Click()
{
    if (m_kind != 3 || !m_node)
        return;
    const QString section = m_node->parent()->text(0);
    const QString name = namePart(m_node->text(0));
    if (MsgBox(QStringLiteral("Etes-vous s\u00fbr de vouloir effacer le param\u00e8tre '") + name + QLatin1Char('\''),
               vbYesNo, QStringLiteral("Effacer...")) != vbYes)
        return;
    const bool written = DeleteIniKey(section, name, settingsPath());
    LoadIniTree(settingsPath());
    reportWrite(written);
}

void FrmIni::MnuAddSection_Click()
{
    if (m_kind > 1)
        return;
    const QString answer = InputBox(QStringLiteral("Nom de la section ?"), QStringLiteral("Ajouter une section"));
    if (answer.trimmed().isEmpty())
        return;
    // A section is made with an entry of empty name and value ("="), which
    // lists no key.
    const bool written = WriteIniKey(answer, QString(), QString(), settingsPath());
    LoadIniTree(settingsPath());
    reportWrite(written);
}

void FrmIni::MnuDeleteSection_Click()
{
    if (m_kind != 2 || !m_node)
        return;
    const QString section = m_node->text(0);
    if (MsgBox(QStringLiteral("Etes-vous s\u00fbr de vouloir effacer la section '") + section + QLatin1Char('\''),
               vbYesNo, QStringLiteral("Effacer...")) != vbYes)
        return;
    const bool written = DeleteIniSection(section, settingsPath());
    LoadIniTree(settingsPath());
    reportWrite(written);
}

QStringList FrmIni::users() const
{
    QStringList names;
    for (int i = 0; i < List1->count(); ++i)
        names << List1->item(i)->text();
    return names;
}

bool FrmIni::appendUser(const QString &name)
{
    if (!UsersFile::write(usersListPath(), users() << name))
        return false;
    List1->addItem(name);
    return true;
}

void FrmIni::List1_MouseDown()
{
    const QList<QListWidgetItem *> selected = List1->selectedItems();
    const int row = selected.isEmpty() ? -1 : List1->row(selected.first());
    const QString name = selected.isEmpty() ? QString() : selected.first()->text();
    const QString title = QStringLiteral("Effacer un profil");
    if (MsgBox(QStringLiteral("Etes-vous s\u00fbr de vouloir effacer cet utilisateur ?"), vbYesNo | vbInformation,
               title) != vbYes)
        return;
    QString problem;
    {
        WaitCursor wait;
        if (row < 0 || row >= List1->count() || List1->item(row)->text() != name)
            return;
        if (row == 0) {
            MsgBox(QStringLiteral("Il n'est pas possible de supprimer le profil Invit\u00e9."), vbOKCancel,
                   QStringLiteral("Profil Invit\u00e9"));
            return;
        }
        // The users file first: a profile folder goes only once nobody lists it.
        QStringList names = users();
        names.removeAt(row);
        if (!UsersFile::write(usersListPath(), names)) {
            problem = QStringLiteral("Le fichier des utilisateurs n'a pas pu \u00eatre enregistr\u00e9 : "
                                     "l'utilisateur \u00ab %1 \u00bb n'a pas \u00e9t\u00e9 supprim\u00e9.").arg(name);
        } else {
            delete List1->takeItem(row);
            if (!Profiles::remove(profilesRoot(), name, appDir()))
                problem = QStringLiteral("L'utilisateur \u00ab %1 \u00bb a \u00e9t\u00e9 retir\u00e9 de la liste, "
                                         "mais son dossier n'a pas \u00e9t\u00e9 supprim\u00e9.").arg(name);
        }
    }
    if (!problem.isEmpty())
        MsgBox(problem, vbExclamation, title);
}

void FrmIni::CmdAjouter_Click()
{
    QWidget *util = addUserDialog();
    if (!util) {
        util = new frmUtil(*this);
        centreOnScreen(util);
        m_windows.registerOpen(QStringLiteral("frmUtil"), util);
    }
    util->show();
    util->raise();
    util->activateWindow();
}

void FrmIni::CmdOK_Click()
{
    m_loader.InitVariables();
    m_loader.LoadSettings(m_settings.SettingsPath);
    close();
}

void FrmIni::CmdAnnuler_Click()
{
    close();
}

QWidget *FrmIni::addUserDialog() const
{
    return m_windows.loaded(QStringLiteral("frmUtil"));
}
