#pragma once

#include "export/list_csv.h"
#include "lists/list_models.h"
#include "search/record_search.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <algorithm>
#include <optional>
#include <vector>

namespace lumora {

// One order a list may be put in: its name in the order drop-down and, for an order by a column of
// the page's table, that column (the model's own numbering) and which way. Column -1 for an order that
// no column stands for (the service's own, the logbooks' newest or oldest first).
struct ListOrder {
    QString name;
    int column = -1;
    bool descending = false;
};

// What a page lists of one of the shell's lists: the records that match the search text and the
// chosen filter chip, in the chosen order. It is an index vector over the list, so no record is
// copied, and it gives the same roles, `get` and `blankRecord` as the list itself.
//
// Changing the search, the chip or the order lays the rows out anew (`laidOut`: the view goes to the
// top). A reload of the list changes only the rows that differ, so the user's place, the delegates
// and the keyboard focus survive it. The search, chip and order stay as they are across reloads and
// pages. Neither ever resets the model: rows change in place, and rows are added or dropped at the end.
class RecordFilterModel : public lumora::RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell owns its lists")
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    // The chips' names, the chosen chip (an index into them) and, for each chip, how many of the
    // records matching the search it holds. No names for a list without chips.
    Q_PROPERTY(QStringList filterNames READ filterNames CONSTANT)
    Q_PROPERTY(int filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(QList<int> filterCounts READ filterCounts NOTIFY resultsChanged)
    // The orders the user may choose; the first is the service's. None for a list in one order.
    Q_PROPERTY(QStringList orderNames READ orderNames CONSTANT)
    Q_PROPERTY(int order READ order WRITE setOrder NOTIFY orderChanged)
    // The table column the chosen order sorts by (-1 for none) and whether it runs the other way:
    // what the table's header marks.
    Q_PROPERTY(int sortColumn READ sortColumn NOTIFY orderChanged)
    Q_PROPERTY(bool sortDescending READ sortDescending NOTIFY orderChanged)
    // Whether the page shows its records as a table rather than as cards: kept here, with the search,
    // so that it outlasts a page change and every reload.
    Q_PROPERTY(bool asTable READ asTable WRITE setAsTable NOTIFY asTableChanged)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY resultsChanged)
    // Whether the search or the chip hides records that the list holds.
    Q_PROPERTY(bool narrowed READ narrowed NOTIFY resultsChanged)
    // "12 dari 300 peserta" while narrowed, else "300 peserta".
    Q_PROPERTY(QString resultText READ resultText NOTIFY resultsChanged)

public:
    const QString& searchText() const { return searchText_; }
    void setSearchText(const QString& text);
    virtual QStringList filterNames() const { return {}; }
    int filter() const { return filter_; }
    void setFilter(int filter);
    const QList<int>& filterCounts() const { return filterCounts_; }
    QStringList orderNames() const;
    int order() const { return order_; }
    void setOrder(int order);
    int sortColumn() const;
    bool sortDescending() const;
    bool asTable() const { return asTable_; }
    void setAsTable(bool asTable);
    int totalCount() const;
    bool narrowed() const;
    QString resultText() const;

    // Empties the search and chooses the chip that hides nothing; the order stays.
    Q_INVOKABLE void clear();
    // A click on a column's header: the column's order, the other way when it is already sorted by it.
    // A column no order stands for changes nothing.
    Q_INVOKABLE void sortByColumn(int column);
    // Makes the texts the search looks in ahead of the first keystroke (the search box calls it when
    // it takes the focus); they are kept until their records change.
    Q_INVOKABLE void prepareSearch();

    // What the model lists now, in its order, as a CSV document (export/list_export.h), and the file
    // name a save dialog proposes for it on `date`.
    virtual QByteArray csv() const = 0;
    virtual QString csvFileName(QDate date) const = 0;

    // The row of the shell's list that a row of this model shows; -1 for none.
    int sourceRow(int row) const { return row >= 0 && row < rows_.size() ? rows_[row] : -1; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    QVariant blankRecord() const override;

Q_SIGNALS:
    void searchTextChanged();
    void filterChanged();
    void orderChanged();
    void asTableChanged();
    void resultsChanged();
    // The search, the chip or the order changed what is listed: a view starts at the top again.
    void laidOut();

protected:
    // `noun` names the records in the result text ("peserta"); `allFilter` is the chip that hides
    // nothing, chosen at the start.
    RecordFilterModel(RecordListModel* source, QString noun, int allFilter, QObject* parent);

    // Takes in the list as it is; each concrete model calls it last in its constructor, when its
    // rules can be called.
    void start();
    // The folded texts the search looks in, for one row of the list.
    virtual QString haystackAt(int sourceRow) const = 0;
    // Whether chip `filter` holds a row of the list; every row for a list without chips.
    virtual bool filterHolds(int filter, int sourceRow) const;
    // The orders of the list, the service's first; none for a list in one order. Called often: a
    // list made once.
    virtual const QList<ListOrder>& orders() const;
    // Puts the matching rows (in the service's order) into order `order`, stably.
    virtual void sortRows(int order, QList<int>& rows) const;

    // Sorts `rows` stably by `keys` (indexed by the list's row), one way or the other; rows without a
    // key go last either way, and rows of equal keys keep the service's order.
    template <typename Key>
    static void sortByKeys(QList<int>& rows, const std::vector<std::optional<Key>>& keys, bool descending) {
        std::stable_sort(rows.begin(), rows.end(), [&](int left, int right) {
            const std::optional<Key>& a = keys[left];
            const std::optional<Key>& b = keys[right];
            if (!a || !b)
                return a.has_value() && !b.has_value();
            return descending ? *b < *a : *a < *b;
        });
    }

private:
    QList<int> matchingRows();
    void relayout();
    // Takes `rows` as the shown rows, telling the views what changed; `dirty(row)` says whether a row
    // of the list changed its record.
    template <typename Dirty> void takeRows(QList<int> rows, Dirty&& dirty);
    void sourceReplaced();

    QPointer<RecordListModel> source_;
    QString noun_;
    int allFilter_ = 0;
    QString searchText_;
    QStringList words_;
    int filter_ = 0;
    int order_ = 0;
    bool asTable_ = false;
    QList<int> rows_;
    QList<int> filterCounts_;
    // The folded texts of every row of the list, made when a search first needs them.
    mutable std::vector<QString> haystacks_;
    // Rows of the list that changed since the last reload was taken in.
    std::vector<bool> dirty_;
};

// The typed half: the records of the shell's list, and what every kind of record does alike (the
// texts the search looks in, the CSV document of what is shown and its file name).
template <typename Record> class RecordFilterModelOf : public RecordFilterModel {
public:
    QByteArray csv() const override { return exportCsv(shownRecords()); }
    QString csvFileName(QDate date) const override { return exportFileName(exported_, date); }

protected:
    RecordFilterModelOf(RecordListModelOf<Record>* source, ExportList exported, QString noun, int allFilter,
                        QObject* parent)
        : RecordFilterModel(source, std::move(noun), allFilter, parent), records_(source),
          exported_(exported) {}
    const Record& recordAt(int sourceRow) const { return records_->records()[sourceRow]; }
    QString haystackAt(int sourceRow) const override { return search::haystack(recordAt(sourceRow)); }
    // The shown records in their order: shared copies of the list's own, for a one-off export.
    QList<Record> shownRecords() const {
        QList<Record> records;
        records.reserve(rowCount());
        for (int row = 0; row < rowCount(); ++row)
            records.append(recordAt(sourceRow(row)));
        return records;
    }

private:
    RecordListModelOf<Record>* records_;
    ExportList exported_;
};

#ifdef Q_MOC_RUN
class ParticipantFilterModel : public lumora::RecordFilterModel {
#else
class ParticipantFilterModel : public RecordFilterModelOf<WindowsParticipant> {
#endif
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell owns its lists")
public:
    enum Filter { All, NotArrived, NotLeft, Left };
    Q_ENUM(Filter)
    // The table's columns that sort: name, school, study programme, arrival, departure and where the
    // participant stands today (the chips' states, in the day's course).
    enum Column { NameColumn, SchoolColumn, MajorColumn, CheckInColumn, CheckOutColumn, PresenceColumn };
    Q_ENUM(Column)
    // Each column one way, then the other; empty texts and missing times last either way.
    enum Order {
        ServiceOrder,
        ByName,
        ByNameDescending,
        BySchool,
        BySchoolDescending,
        ByMajor,
        ByMajorDescending,
        ByCheckIn,
        ByCheckInDescending,
        ByCheckOut,
        ByCheckOutDescending,
        ByPresence,
        ByPresenceDescending
    };
    Q_ENUM(Order)

    ParticipantFilterModel(ParticipantListModel* source, QObject* parent = nullptr);
    QStringList filterNames() const override;
    // A participant's presence as its chip names it ("Belum datang", "Belum pulang", "Sudah pulang").
    static QString presenceName(search::Presence presence);

protected:
    bool filterHolds(int filter, int sourceRow) const override;
    const QList<ListOrder>& orders() const override;
    void sortRows(int order, QList<int>& rows) const override;
};

#ifdef Q_MOC_RUN
class LogbookFilterModel : public lumora::RecordFilterModel {
#else
class LogbookFilterModel : public RecordFilterModelOf<WindowsLogbook> {
#endif
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell owns its lists")
public:
    enum Filter { Pending, Graded, All };
    Q_ENUM(Filter)
    enum Order { NewestFirst, OldestFirst };
    Q_ENUM(Order)

    LogbookFilterModel(LogbookListModel* source, QObject* parent = nullptr);
    QStringList filterNames() const override;
    // The logbook shown in `row`.
    const WindowsLogbook& logbookAt(int row) const {
        return recordAt(sourceRow(row));
    }

protected:
    bool filterHolds(int filter, int sourceRow) const override;
    const QList<ListOrder>& orders() const override;
    void sortRows(int order, QList<int>& rows) const override;
};

#ifdef Q_MOC_RUN
class MentorFilterModel : public lumora::RecordFilterModel {
#else
class MentorFilterModel : public RecordFilterModelOf<InternshipMentor> {
#endif
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell owns its lists")
public:
    // The table's columns that sort: name, field of work, position (as shown: "Mentor" when empty),
    // e-mail.
    enum Column { NameColumn, DivisionColumn, PositionColumn, EmailColumn };
    Q_ENUM(Column)
    enum Order {
        ServiceOrder,
        ByName,
        ByNameDescending,
        ByDivision,
        ByDivisionDescending,
        ByPosition,
        ByPositionDescending,
        ByEmail,
        ByEmailDescending
    };
    Q_ENUM(Order)

    MentorFilterModel(MentorListModel* source, QObject* parent = nullptr);

protected:
    const QList<ListOrder>& orders() const override;
    void sortRows(int order, QList<int>& rows) const override;
};

} // namespace lumora
