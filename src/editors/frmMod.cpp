// The template chooser: nineteen templates on three tabs with previews, loaded into the HTML editor.
#include "editors/frmMod.h"

#include "browser/frmBrowser.h"
#include "platform/HtmlEditing.h"
#include "platform/Paths.h"
#include "platform/SmallFace.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"
#include "platform/WebBrowser.h"
#include "settings/Settings.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWebEngineSettings>

const std::array<frmMod::Row, 19> &frmMod::rows()
{
    static const std::array<Row, 19> table{{
        {u"Fiche vierge", 1, 0},
        {u"Fiche documentaire", 1, 1},
        {u"Fiche analyse de sites", 1, 2},
        {u"Fiche bibliographie", 1, 3},
        {u"Grille d'\u00e9valuation d\u00e9taill\u00e9e", 2, 0},
        {u"Grille d'\u00e9valuation simplifi\u00e9e", 2, 1},
        {u"Grille d\u00e9coder un site", 2, 2},
        {u"Page web type Qorv", 3, 0},
        {u"Page web type rubriques", 3, 1},
        {u"Page web type tableau", 3, 2},
        {u"Fiche personnalis\u00e9e 1", 1, 4},
        {u"Fiche personnalis\u00e9e 2", 1, 5},
        {u"Fiche personnalis\u00e9e 3", 1, 6},
        {u"Grille personnalis\u00e9e 1", 2, 3},
        {u"Grille personnalis\u00e9e 2", 2, 4},
        {u"Grille personnalis\u00e9e 3", 2, 5},
        {u"Page personnalis\u00e9e 1", 3, 3},
        {u"Page personnalis\u00e9e 2", 3, 4},
        {u"Page personnalis\u00e9e 3", 3, 5},
    }};
    return table;
}

int frmMod::rowOf(int list, int position)
{
    for (int i = 0; i < int(rows().size()); ++i)
        if (rows()[i].list == list && rows()[i].position == position)
            return i;
    return -1;
}

frmMod::frmMod(frmBrowser &window, HtmlEditing *editor)
    : QDialog(&window), m_window(window), m_editor(editor)
{
    setObjectName(QStringLiteral("frmMod"));
    setWindowTitle(QStringLiteral("Mod\u00e8les pour \u00e9diteur HTML"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(SmallFace::of(font()));   // the face the window's size is made for
    resize(Twips::toPixels(8880), Twips::toPixels(5535));

    Tab1 = new QTabWidget(this);
    Tab1->setObjectName(QStringLiteral("Tab1"));
    Tab1->tabBar()->installEventFilter(this);
    Tab1->installEventFilter(this);
    const QString tabs[] = {QStringLiteral("Recherche documentaire"), QStringLiteral("Grilles d'analyse"),
                            QStringLiteral("Pages web")};
    for (int n = 1; n <= 3; ++n) {
        auto *page = new QWidget(Tab1);
        auto *grid = new QGridLayout(page);
        // Narrow margins: the list keeps room for the longest name beside the fixed preview.
        const int margin = Twips::toPixels(90);
        grid->setContentsMargins(margin, margin, margin, margin);
        auto *lst = new QListWidget(page);
        lst->setObjectName(n == 1 ? QStringLiteral("List1") : QStringLiteral("List%1").arg(n));
        lst->setSelectionMode(QAbstractItemView::SingleSelection);
        auto *web = new WebBrowser(0, page);
        web->setObjectName(n == 1 ? QStringLiteral("Web") : QStringLiteral("Web%1").arg(n));
        web->setFixedSize(Twips::toPixels(6015), Twips::toPixels(4095));
        // A template is a document like any other (a custom one may come from
        // any page): its scripts never run in the preview.
        web->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        grid->addWidget(new QLabel(QStringLiteral("Mod\u00e8les de pr\u00e9sentation :"), page), 0, 0);
        grid->addWidget(lst, 1, 0);
        auto *hint = new QLabel(QStringLiteral("Cliquer sur un mod\u00e8le pour en avoir un aper\u00e7u ci-contre :"), page);
        hint->setWordWrap(true);
        grid->addWidget(hint, 2, 0);
        grid->addWidget(web, 0, 1, 3, 1);
        Tab1->addTab(page, tabs[n - 1]);
        (n == 1 ? List1 : n == 2 ? List2 : List3) = lst;
        (n == 1 ? Web : n == 2 ? Web2 : Web3) = web;
    }
    // Each list holds its keys in the order of their positions.
    for (int n = 1; n <= 3; ++n)
        for (int position = 0;; ++position) {
            const int row = rowOf(n, position);
            if (row < 0)
                break;
            list(n)->addItem(QString::fromUtf16(rows()[row].key));
        }

    cmdOK = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("&Annuler"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton *b : {cmdOK, cmdCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    auto *bottom = new QHBoxLayout;
    auto *line = new QLabel(QStringLiteral("Chaque mod\u00e8le peut \u00eatre \u00e9dit\u00e9 et r\u00e9-enregistr\u00e9 sous forme de mod\u00e8le personnalis\u00e9."), this);
    line->setWordWrap(true);
    bottom->addWidget(line, 1);
    bottom->addWidget(cmdOK);
    bottom->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Tab1);
    layout->addLayout(bottom);

    connect(cmdOK, &QPushButton::clicked, this, &frmMod::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::close);

    // The load step.
    WaitCursor wait;
    Web3->Navigate(TemplatePath(7));
    Web2->Navigate(TemplatePath(4));
    SelectedTemplatePath = TemplatePath(0);
    Web->Navigate(SelectedTemplatePath);
    for (int n = 1; n <= 3; ++n) {
        connect(list(n), &QListWidget::currentRowChanged, this, [this, n] { listClick(n); });
        connect(list(n), &QListWidget::itemDoubleClicked, this, [this, n](QListWidgetItem *item) { listDoubleClick(n, item); });
    }
    List1->setCurrentRow(0);
    Tab1->setCurrentIndex(0);
}

void frmMod::showFor(frmBrowser &window)
{
    if (auto *chooser = qobject_cast<frmMod *>(window.windows().window(QStringLiteral("frmMod")))) {
        chooser->setWindowModality(Qt::ApplicationModal);
        chooser->show();
        chooser->raise();
        chooser->activateWindow();
    }
}

QListWidget *frmMod::list(int n) const { return n == 1 ? List1 : n == 2 ? List2 : List3; }
WebBrowser *frmMod::preview(int n) const { return n == 1 ? Web : n == 2 ? Web2 : Web3; }

QString frmMod::TemplatePath(int row) const
{
    const QString path = m_window.settings().templatePath(m_window.paths().appDir, row);
    return Paths::local(path.isEmpty() ? m_window.paths().appDir + QStringLiteral("\\html\\") : path);
}

void frmMod::listClick(int n)
{
    const int row = rowOf(n, list(n)->currentRow());
    if (row < 0)
        return;
    SelectedTemplatePath = TemplatePath(row);
    preview(n)->Navigate(SelectedTemplatePath);
}

void frmMod::listDoubleClick(int n, QListWidgetItem *item)
{
    const int row = rowOf(n, list(n)->row(item));
    if (row < 0)
        return;
    SelectedTemplatePath = TemplatePath(row);
    cmdOK_Click();
}

void frmMod::load(const QString &path)
{
    // A folder or a missing file loads nothing, and says nothing.
    if (!m_editor || !QFileInfo(path).isFile())
        return;
    if (m_editor->LoadDocument(path))
        m_editor->setCurrentDocumentPath(QString());
}

void frmMod::cmdOK_Click()
{
    load(SelectedTemplatePath);
    close();
}

void frmMod::keyPressEvent(QKeyEvent *event)
{
    // Escape closes from the window itself and from its tab strip only.
    if (event->key() == Qt::Key_Escape) {
        QWidget *focus = focusWidget();
        if (!focus || focus == this || focus == Tab1 || focus == Tab1->tabBar())
            close();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool frmMod::eventFilter(QObject *watched, QEvent *event)
{
    // A key the lists do not take goes on to the tab strip that holds them: only
    // one pressed on the tab strip itself closes.
    if ((watched == Tab1 || watched == Tab1->tabBar()) && watched == focusWidget() && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
