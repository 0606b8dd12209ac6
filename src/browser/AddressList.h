#pragma once

#include "browser/CompletionIndex.h"
#include "platform/LineIndex.h"

#include <QAbstractListModel>
#include <QStringList>

#include <future>
#include <optional>

// The address bar's list, as the combo box shows it: the typed addresses of the
// registry first, then the visited addresses in the order they were first
// listed, each once. An address stays listed for the whole run.
//
// It answers which entry, first in list order, begins with a text (case
// ignored) through a completion index. Addresses listed a few at a time go
// into the index at once; after a long run of them (the whole history, the
// first time), the index of the whole list is made anew on another thread and
// takes the old one's place when done. Until then the entries not indexed yet
// are searched one by one, after the index.
class AddressList : public QAbstractListModel {
    Q_OBJECT
public:
    explicit AddressList(QObject *parent = nullptr);
    ~AddressList() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    const QStringList &entries() const { return m_entries; }

    // Puts typed addresses after those typed before, in front of the visited ones.
    void addTyped(const QStringList &addresses);
    // Lists at the end each of these addresses that is neither empty nor listed
    // yet. `index`, when given, indexes `addresses` (all different): a list that
    // holds nothing yet takes both over as they are.
    void addVisited(const QStringList &addresses, std::optional<LineIndex> index = std::nullopt);

    // The first entry in list order that begins with `text`, case ignored;
    // nothing for an empty text or when none does.
    std::optional<QString> firstStartingWith(QStringView text) const;
    // Whether an index is being made on another thread.
    bool indexing() const { return m_making.has_value(); }

private:
    void indexListed();
    void indexWaiting();
    void shown();
    void startIndexing();
    void indexMade();

    QStringList m_entries;
    qsizetype m_shown = 0;          // the rows the model shows (all, but while addVisited lists)
    LineIndex m_listed;             // every row
    CompletionIndex m_completion;   // every row before m_waiting
    qsizetype m_typed = 0;          // rows of typed addresses, at the front
    qsizetype m_waiting = 0;        // the first row not in the completion index yet (all after it wait too)
    // The index being made on another thread, of the rows listed when it began.
    struct Making {
        std::future<CompletionIndex> index;
        qsizetype visited = 0;   // the visited rows it holds
    };
    std::optional<Making> m_making;
};
