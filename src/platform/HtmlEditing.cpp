// The HTML editing component: a web view in design mode, driven by editing commands.
#include "platform/HtmlEditing.h"

#include "platform/Decmd.h"
#include "platform/DialogResponder.h"
#include "platform/HtmlEditingBridge.h"
#include "platform/InputBox.h"
#include "platform/PageScripts.h"
#include "platform/TextFile.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFontDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

namespace {

// Name and element of each block format.
const QList<QPair<QString, QString>> &blockFormats()
{
    static const QList<QPair<QString, QString>> formats{
        {QStringLiteral("Normal"), QStringLiteral("P")},
        {QStringLiteral("Format\u00e9"), QStringLiteral("PRE")},
        {QStringLiteral("Adresse"), QStringLiteral("ADDRESS")},
        {QStringLiteral("Titre 1"), QStringLiteral("H1")},
        {QStringLiteral("Titre 2"), QStringLiteral("H2")},
        {QStringLiteral("Titre 3"), QStringLiteral("H3")},
        {QStringLiteral("Titre 4"), QStringLiteral("H4")},
        {QStringLiteral("Titre 5"), QStringLiteral("H5")},
        {QStringLiteral("Titre 6"), QStringLiteral("H6")},
        {QStringLiteral("Liste num\u00e9rot\u00e9e"), QStringLiteral("OL")},
        {QStringLiteral("Liste \u00e0 puces"), QStringLiteral("UL")},
        {QStringLiteral("Terme d\u00e9fini"), QStringLiteral("DT")},
        {QStringLiteral("D\u00e9finition"), QStringLiteral("DD")},
    };
    return formats;
}

// The most a document given to the engine as content may hold (it goes as a data address).
constexpr qint64 kMaxContentBytes = 1 << 20;

// The editor's document as HTML text, asked of its own script.
const char *const kDocumentHtmlScript = "window.qorvEdit ? window.qorvEdit.html() : ''";

const char *const kEmptyDocument = "<html><head><title></title></head><body><p><br></p></body></html>";

// The page of the editor: only the program loads documents into it, and it opens no window.
class EditingPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;
    bool expecting = false;
    std::function<void(const QUrl &)> refused;

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        bool accept = false;
        if (!isMainFrame)
            accept = type != NavigationTypeLinkClicked && type != NavigationTypeFormSubmitted
                     && type != NavigationTypeRedirect;
        else if (expecting && (type == NavigationTypeTyped || type == NavigationTypeOther))
            accept = true;
        if (isMainFrame && accept)
            expecting = false;
        if (!accept && refused)
            refused(url);
        return accept;
    }
    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) override {}
};

// The editor's script (scripts/html-editing.js), in the program's own world.
// The block formats are spliced in as JSON data; every other value comes as a
// JSON argument.
QString editorScript()
{
    QJsonArray formats;
    for (const auto &f : blockFormats())
        formats.append(QJsonArray{f.first, f.second});
    static const QString source = PageScripts::text(QStringLiteral("html-editing.js"));
    return QString(source).replace(QStringLiteral("%FORMATS%"),
                                   QString::fromUtf8(QJsonDocument(formats).toJson(QJsonDocument::Compact)));
}

QString jsonArguments(const QVariantList &args)
{
    const QByteArray json = QJsonDocument(QJsonArray::fromVariantList(args)).toJson(QJsonDocument::Compact);
    // The array's brackets become the call's parentheses.
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

// Asks the user for one text, through the program's input box.
QString ask(const QString &prompt, const QString &title, const QString &suggested = QString())
{
    return InputBox(prompt, title, suggested);
}

} // namespace

QVariant InsertTableParam::toVariant() const
{
    return QVariantMap{{QStringLiteral("rows"), NumRows}, {QStringLiteral("cols"), NumCols},
                       {QStringLiteral("tableAttrs"), TableAttrs}, {QStringLiteral("cellAttrs"), CellAttrs},
                       {QStringLiteral("caption"), Caption}};
}

InsertTableParam InsertTableParam::fromVariant(const QVariant &v)
{
    const QVariantMap m = v.toMap();
    InsertTableParam p;
    p.NumRows = m.value(QStringLiteral("rows"), p.NumRows).toInt();
    p.NumCols = m.value(QStringLiteral("cols"), p.NumCols).toInt();
    p.TableAttrs = m.value(QStringLiteral("tableAttrs"), p.TableAttrs).toString();
    p.CellAttrs = m.value(QStringLiteral("cellAttrs"), p.CellAttrs).toString();
    p.Caption = m.value(QStringLiteral("caption"), p.Caption).toString();
    return p;
}

HtmlEditing::HtmlEditing(QWidget *parent)
    : QWebEngineView(parent)
{
    setObjectName(QStringLiteral("DHTMLEdit1"));
    auto *page = new EditingPage(this);
    page->refused = [this](const QUrl &url) { emit NavigationRefused(url); };
    setPage(page);
    QWebEngineSettings *s = page->settings();
    s->setDefaultTextEncoding(QStringLiteral("windows-1252"));
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    // The clipboard commands come from the editor's own script (the document's never run).
    s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, true);
    s->setAttribute(QWebEngineSettings::JavascriptCanPaste, true);

    m_bridge = new HtmlEditingBridge(this);
    connect(m_bridge, &HtmlEditingBridge::reported, this, &HtmlEditing::onState);
    auto *channel = new QWebChannel(this);
    channel->registerObject(QStringLiteral("editor"), m_bridge);
    page->setWebChannel(channel, QWebEngineScript::ApplicationWorld);

    QWebEngineScript script;
    script.setName(QStringLiteral("qorv-editor"));
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setInjectionPoint(QWebEngineScript::DocumentReady);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(editorScript());
    page->scripts().insert(script);

    connect(page, &QWebEnginePage::loadStarted, this, [this] { m_ready = false; });

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &HtmlEditing::onContextMenuRequested);
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("DHTMLEdit1ContextMenu"));
    m_menu->setSeparatorsCollapsible(false);
    NewDocument();
}

HtmlEditing::~HtmlEditing() = default;

QStringList HtmlEditing::blockFormatNames()
{
    QStringList names;
    for (const auto &f : blockFormats())
        names << f.first;
    return names;
}

void HtmlEditing::expectLoad()
{
    static_cast<EditingPage *>(page())->expecting = true;
    m_ready = false;
}

void HtmlEditing::NewDocument()
{
    expectLoad();
    m_path.clear();
    m_dirty = false;
    setHtml(QString::fromLatin1(kEmptyDocument), QUrl(QStringLiteral("about:blank")));
}

bool HtmlEditing::LoadDocument(const QString &path)
{
    // A local path, taken as it is: a '\' belongs to the file's name.
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return false;
    const QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    const QString suffix = info.suffix().toLower();
    QByteArray bytes;
    if (suffix != QLatin1String("htm") && suffix != QLatin1String("html") && info.size() <= kMaxContentBytes) {
        // Every document is HTML to the editor, whatever its name (cache files
        // have no extension): the engine would show such a file as plain text.
        QFile file(info.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly))
            return false;
        bytes = file.readAll();
    }
    expectLoad();
    m_path = path;
    m_dirty = false;
    if (bytes.isNull())
        load(url);
    else
        setContent(bytes, QStringLiteral("text/html"), url);
    return true;
}

void HtmlEditing::documentHtml(const std::function<void(const QString &)> &done)
{
    page()->runJavaScript(QString::fromLatin1(kDocumentHtmlScript), QWebEngineScript::ApplicationWorld,
                          [done](const QVariant &v) { done(v.toString()); });
}

QString HtmlEditing::evaluate(const QString &script)
{
    QString value;
    bool answered = false;
    QEventLoop loop;
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant &v) {
        value = v.toString();
        answered = true;
        loop.quit();
    });
    if (!answered)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return value;
}

QString HtmlEditing::DocumentHTML()
{
    return evaluate(QString::fromLatin1(kDocumentHtmlScript));
}

bool HtmlEditing::SaveDocument(const QString &path, qint64 *size)
{
    if (!m_ready)
        return false;
    const QString html = DocumentHTML();
    if (html.isEmpty())
        return false;
    // The file is written in the encoding the document was read in, so that
    // its own declaration (a page that says it is UTF-8) still holds when it is opened again.
    const bool utf8 = evaluate(QStringLiteral("document.characterSet == 'UTF-8'"
                                              " && !!document.querySelector('meta[charset], meta[http-equiv=\"content-type\" i]')"
                                              " ? 'utf8' : ''")) == QLatin1String("utf8");
    const QByteArray bytes = utf8 ? html.toUtf8() : TextFile::encodeHtml(html);
    if (size)
        *size = bytes.size();
    if (!TextFile::writeChosenFile(path, bytes))
        return false;
    m_path = path;
    m_dirty = false;
    run(QStringLiteral("clean"));
    return true;
}

void HtmlEditing::PrintDocument()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull() || DialogResponder::active())
        return;
    auto *printer = new QPrinter(info);
    connect(this, &QWebEngineView::printFinished, this, [printer](bool) { delete printer; }, Qt::SingleShotConnection);
    print(printer);
}

void HtmlEditing::run(const QString &function, const QVariantList &args)
{
    page()->runJavaScript(QStringLiteral("window.qorvEdit && window.qorvEdit.%1(%2)").arg(function, jsonArguments(args)),
                          QWebEngineScript::ApplicationWorld);
}

void HtmlEditing::onState(const QVariantMap &state)
{
    const QVariantMap status = state.value(QStringLiteral("status")).toMap();
    m_status.clear();
    for (auto it = status.cbegin(); it != status.cend(); ++it)
        m_status.insert(it.key().toInt(), it.value().toInt());
    m_blockFormat = state.value(QStringLiteral("blockFormat")).toString();
    m_fontName = state.value(QStringLiteral("fontName")).toString();
    m_fontSize = state.value(QStringLiteral("fontSize")).toInt();
    if (state.value(QStringLiteral("dirty")).toBool())
        m_dirty = true;
    const QString tag = state.value(QStringLiteral("tag")).toString();
    if (tag == QLatin1String("ready")) {
        m_ready = true;
        applyView();
        emit DocumentComplete();
    }
    emit DisplayChanged();
    if (tag == QLatin1String("context"))
        emit ShowContextMenu(m_menuAt);
}

int HtmlEditing::QueryStatus(int command) const
{
    return m_status.value(command, Decmd::NOTSUPPORTED);
}

QVariant HtmlEditing::ExecCommand(int command, int option, const QVariant &value)
{
    switch (command) {
    case Decmd::GETBLOCKFMT:
        return m_blockFormat;
    case Decmd::GETBLOCKFMTNAMES:
        return blockFormatNames();
    case Decmd::GETFONTNAME:
        return m_fontName;
    case Decmd::GETFONTSIZE:
        return m_fontSize;
    case Decmd::FINDTEXT: {
        const QString text = ask(QStringLiteral("Texte \u00e0 rechercher :"), QStringLiteral("Rechercher"));
        if (!text.isEmpty())
            run(QStringLiteral("exec"), {command, text});
        return {};
    }
    case Decmd::IMAGE: {
        QString address = value.toString();
        if (option != Decmd::DONTPROMPTUSER)
            address = ask(QStringLiteral("Adresse de l'image :"), QStringLiteral("Image"), address);
        if (!address.isEmpty())
            run(QStringLiteral("exec"), {command, address});
        return {};
    }
    case Decmd::HYPERLINK: {
        QString address = value.toString();
        if (option != Decmd::DONTPROMPTUSER)
            address = ask(QStringLiteral("Adresse du lien :"), QStringLiteral("Lien hypertexte"),
                          address.isEmpty() ? QStringLiteral("http://") : address);
        if (!address.isEmpty())
            run(QStringLiteral("exec"), {command, address});
        return {};
    }
    case Decmd::FONT: {
        if (option == Decmd::DONTPROMPTUSER) {
            if (!value.toString().isEmpty())
                run(QStringLiteral("exec"), {int(Decmd::SETFONTNAME), value.toString()});
            return {};
        }
        QString family;
        DialogCall call;
        call.kind = QStringLiteral("Font");
        call.text = call.title = QStringLiteral("Polices");
        call.defaultText = m_fontName;
        if (const auto answer = DialogResponder::answer(call)) {
            family = answer->toString();
        } else {
            bool ok = false;
            const QFont chosen = QFontDialog::getFont(&ok, QFont(m_fontName), this, QStringLiteral("Polices"));
            if (ok)
                family = chosen.family();
        }
        if (!family.isEmpty())
            run(QStringLiteral("exec"), {int(Decmd::SETFONTNAME), family});
        return {};
    }
    case Decmd::INSERTTABLE:
        run(QStringLiteral("exec"), {command, InsertTableParam::fromVariant(value).toVariant()});
        return {};
    default:
        break;
    }
    run(QStringLiteral("exec"), {command, value.isValid() ? value : QVariant(QString())});
    return {};
}

void HtmlEditing::pasteHtml(const QString &html)
{
    run(QStringLiteral("paste"), {html});
}

void HtmlEditing::setShowBorders(bool on)
{
    m_showBorders = on;
    applyView();
}

void HtmlEditing::setShowDetails(bool on)
{
    m_showDetails = on;
    applyView();
}

void HtmlEditing::applyView()
{
    run(QStringLiteral("setView"), {m_showBorders, m_showDetails});
}

void HtmlEditing::onContextMenuRequested(const QPoint &at)
{
    // The editor's own menu only: the states are read where the click left the selection.
    m_menuAt = mapToGlobal(at);
    run(QStringLiteral("refresh"), {QStringLiteral("context")});
}

void HtmlEditing::SetContextMenu(const QStringList &texts, const QList<int> &states)
{
    m_menu->clear();
    for (int i = 0; i < texts.size(); ++i) {
        if (texts.at(i).isEmpty()) {
            m_menu->addSeparator();
            continue;
        }
        QAction *a = m_menu->addAction(texts.at(i));
        a->setEnabled(states.value(i) != 2);
        connect(a, &QAction::triggered, this, [this, i] {
            // After the menu has closed.
            QTimer::singleShot(0, this, [this, i] { emit ContextMenuAction(i); });
        });
    }
    if (!DialogResponder::active())
        m_menu->popup(m_menuAt);
}
