// The address bar: Enter and list choices navigate, and typing completes from the listed addresses.
#include "browser/AddressBar.h"

#include "browser/AddressList.h"
#include "browser/VisitedAddresses.h"
#include "browser/frmBrowser.h"
#include "platform/ProfileStrings.h"
#include "platform/Registry.h"
#include "platform/WebBrowser.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>

namespace {

const int kEnter = 13;
const int kBackspace = 8;

// The character code a key gives, or -1 for a key that types no character
// (arrows, Delete, function keys, Ctrl combinations).
int characterCode(const QKeyEvent &key)
{
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        return kEnter;
    if (key.key() == Qt::Key_Backspace)
        return kBackspace;
    const QString text = key.text();
    if (text.isEmpty() || text.at(0).unicode() < 32 || text.at(0).unicode() == 127)
        return -1;
    return text.at(0).unicode();
}

} // namespace

AddressBar::AddressBar(frmBrowser &window)
    : QObject(&window), m_window(window), m_list(new AddressList(this))
{
    QComboBox *bar = m_window.cboAddress();
    bar->setModel(m_list);
    // The bar completes by itself; the combo's own completer would complete a second time.
    bar->setCompleter(nullptr);
    bar->setInsertPolicy(QComboBox::NoInsert);
    // Keys reach the combo, or its line edit when sent there: both are watched.
    bar->installEventFilter(this);
    bar->lineEdit()->installEventFilter(this);
    connect(bar, &QComboBox::editTextChanged, this, &AddressBar::changeStep);
    // When editing ends (Enter, the focus leaving) on a text equal to an entry,
    // the combo selects that entry and reports it as chosen; only a choice from
    // the list may navigate.
    disconnect(bar->lineEdit(), SIGNAL(editingFinished()), bar, nullptr);
    connect(bar, &QComboBox::activated, this, &AddressBar::choiceStep);
    connect(&window, &frmBrowser::visitedAddressesRead, this, [this] {
        if (m_feedOwed)
            feedList();
    });
}

AddressBar::Completion AddressBar::complete(const QString &text, const AddressList &list)
{
    Completion result{text, int(text.size()), 0};
    const std::optional<QString> entry = list.firstStartingWith(text);
    if (!entry)
        return result;
    const int tail = int(entry->size() - text.size());
    if (tail > 0) {
        result.text = text + entry->right(tail);
        result.selLength = tail;
    }
    return result;
}

const QStringList &AddressBar::listEntries() const
{
    return m_list->entries();
}

bool AddressBar::listIndexed() const
{
    return !m_list->indexing();
}

QStringList AddressBar::typedUrls(const Registry &registry)
{
    static const QString key = QStringLiteral("Software\\Microsoft\\Internet Explorer\\TypedURLs");
    QStringList urls;
    for (int n = 0; n <= 32767; ++n) {
        const QString value =
            registry.GetRegistryString(RegistryRoot::CurrentUser, key, QStringLiteral("url%1").arg(n)).value_or(QString());
        if (value.isEmpty()) {
            if (n == 0)
                continue;
            return urls;
        }
        urls << value;
    }
    HandleError(QStringLiteral("GetTypedURLs"));
    return urls;
}

void AddressBar::GetTypedURLs()
{
    const QStringList urls = typedUrls(m_window.registry());
    if (!urls.isEmpty())
        keepingText([&] { m_list->addTyped(urls); });
}

void AddressBar::addressKeyPress(int code)
{
    if (code == kEnter)
        if (WebBrowser *b = m_window.ActiveBrowser())
            b->Navigate(m_window.cboAddress()->currentText());
    m_window.setSuppressAutoComplete(code == kBackspace);
}

void AddressBar::choiceStep()
{
    WebBrowser *b = m_window.ActiveBrowser();
    if (!b)
        return;
    b->Navigate(m_window.cboAddress()->currentText());
    b->setFocus();
}

void AddressBar::changeStep()
{
    if (m_changing)
        return;
    const QScopedValueRollback guard(m_changing, true);
    QLineEdit *edit = m_window.cboAddress()->lineEdit();

    // A keystroke completes from the whole list, as the last change would have left it.
    if (m_typing && m_feedOwed)
        feedList();

    // Only what the user types is completed: a text the program sets (a page's
    // address, the history window's choice) is shown exactly as it is.
    if (m_typing && !m_window.SuppressAutoComplete()) {
        const Completion c = complete(edit->text(), *m_list);
        if (c.selLength > 0) {
            edit->setText(c.text);
            edit->setSelection(c.selStart, c.selLength);
        }
    }

    feedList();
}

void AddressBar::feedList()
{
    if (VisitedAddresses *visited = m_window.visitedAddresses()) {
        // A text the program sets need not wait for the list to be read.
        m_feedOwed = !m_typing && visited->isReading();
        if (m_feedOwed)
            return;
        // Unchanged since the last change step: it holds no duplicate and every
        // entry is listed already.
        const std::optional<quint64> revision = visited->revision();
        if (revision && visited == m_fedFrom && revision == m_fedRevision)
            return;
        visited->removeDuplicates();
        // The same list as last time: what was added since, if it can tell.
        std::optional<QStringList> added;
        if (visited == m_fedFrom && m_fedRevision)
            added = visited->addedSince(*m_fedRevision);
        const QStringList entries = added ? *added : visited->entries();
        keepingText([&] { m_list->addVisited(entries, added ? std::nullopt : visited->indexOfEntries()); });
        m_fedFrom = visited;
        m_fedRevision = visited->revision();
    }
}

void AddressBar::keepingText(const std::function<void()> &change)
{
    QComboBox *bar = m_window.cboAddress();
    QLineEdit *edit = bar->lineEdit();
    const QString text = edit->text();
    const int cursor = edit->cursorPosition();
    const int selStart = edit->selectionStart();
    const int selLength = int(edit->selectedText().size());
    const bool wasEmpty = bar->count() == 0;
    {
        // Filling an empty combo selects its first entry and shows it: the text must stay.
        const QSignalBlocker quiet(bar);
        change();
        if (wasEmpty && bar->count() > 0)
            bar->setCurrentIndex(-1);
        if (edit->text() != text) {
            edit->setText(text);
            if (selStart >= 0)
                edit->setSelection(selStart, selLength);
            else
                edit->setCursorPosition(cursor);
        }
    }
}

bool AddressBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int code = characterCode(*static_cast<QKeyEvent *>(event));
    if (code < 0)
        return false;
    addressKeyPress(code);
    // The combo's own Enter handling would navigate again through its list.
    if (code == kEnter)
        return true;
    if (code == kBackspace)
        return false;
    // A character: the change it makes is typing, which the change step completes.
    const QScopedValueRollback typing(m_typing, true);
    watched->event(event);
    return true;
}
