#pragma once

#include "lists/record_views.h"
#include "records/internship_mentor.h"
#include "records/record_fields.h"
#include "records/shown_text.h"
#include "records/summary_entries.h"
#include "records/windows_models.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>
#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace lumora {

// The shell's lists as models of the readers' immutable records. A reload hands each list its new
// records whole; the model tells its views only what differs (changed rows, rows added or dropped at
// the end), so delegates, scroll positions and the keyboard focus survive a reload: a row changes when
// its record is unequal, which every declared field of the record decides (models/record_fields.h).
// C++ consumers (the chart, the dashboard figures) take the records themselves after `replaced`.
class RecordListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // An empty record of the list's type, for a view's slot that shows none.
    Q_PROPERTY(QVariant blankRecord READ blankRecord CONSTANT)

public:
    using QAbstractListModel::QAbstractListModel;

    // A list whose rows QML hands on gives each row's record as a typed value (record_views.h) under
    // this role, "record"; the others give none.
    static constexpr int RecordRole = Qt::UserRole;

    int count() const { return rowCount(); }
    // The record of one row as a typed value: what a dialog keeps while the shell reloads. Undefined
    // for a row that does not exist.
    Q_INVOKABLE QVariant get(int row) const { return data(index(row, 0), RecordRole); }
    virtual QVariant blankRecord() const = 0;

Q_SIGNALS:
    void countChanged();
    // After every new set of records, whether or not any row changed.
    void replaced();
    // After a new set of records in which a row changed, or rows came or went: what is derived from
    // the whole list (the dashboard's figures, the chart) is made again only then, not on every
    // silent reload that brings the same list.
    void recordsChanged();

protected:
    // Tells the views about a list of `before` rows becoming one of `after` rows whose rows in
    // `changed` (sorted, below both counts) differ: rows added or dropped at the end, the others
    // changed in place. `swap` puts the new records in place between the two halves.
    template <typename Swap> void announce(int before, int after, const QList<int>& changed, Swap&& swap) {
        if (after > before) {
            beginInsertRows({}, before, after - 1);
            swap();
            endInsertRows();
        } else if (after < before) {
            beginRemoveRows({}, after, before - 1);
            swap();
            endRemoveRows();
        } else {
            swap();
        }
        for (qsizetype i = 0; i < changed.size();) {
            qsizetype last = i;
            while (last + 1 < changed.size() && changed[last + 1] == changed[last] + 1)
                ++last;
            Q_EMIT dataChanged(index(changed[i]), index(changed[last]));
            i = last + 1;
        }
        if (after != before)
            Q_EMIT countChanged();
        if (after != before || !changed.isEmpty())
            Q_EMIT recordsChanged();
        Q_EMIT replaced();
    }
};

// A field that a list also gives as a role of its own, for a delegate that reads it there rather than
// through "record": the field's value, its text cut for the screen at `limit`.
struct ShownRole {
    std::string_view field;
    qsizetype limit = shownLineLimit;
};
inline constexpr std::array<ShownRole, 0> noShownRoles{};

// A field's value as a role gives it.
template <typename Value> QVariant shownValue(const Value& value, qsizetype limit) {
    if constexpr (std::is_same_v<Value, QString>)
        return shownText(value, limit);
    else if constexpr (std::is_same_v<Value, std::optional<QString>>)
        return optionalText(value, limit);
    else if constexpr (std::is_same_v<Value, bool>)
        return value;
    else if constexpr (std::is_integral_v<Value>)
        return qint64(value);
    else
        static_assert(!sizeof(Value), "a role of this kind of field is not written yet");
}

// The records of a list, and which rows a new set changes.
template <typename Record> class RecordListModelOf : public RecordListModel {
public:
    using RecordListModel::RecordListModel;

    const QList<Record>& records() const { return records_; }
    void setRecords(QList<Record> records) {
        const int before = static_cast<int>(records_.size());
        const int after = static_cast<int>(records.size());
        QList<int> changed;
        for (int row = 0; row < std::min(before, after); ++row) {
            if (!(records_[row] == records[row]))
                changed.append(row);
        }
        announce(before, after, changed, [&] {
            records_ = std::move(records);
            recordsReplaced();
        });
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(records_.size());
    }

protected:
    // While the views are told, once the new records are in place: derived figures are brought up to date.
    virtual void recordsReplaced() {}

private:
    QList<Record> records_;
};

// A list's roles, from its record's declared fields. `View` is the typed value QML takes for a row
// (the "record" role, `get`, `blankRecord`); none for a list whose rows QML never hands on. `Shown`
// names the fields that are roles of their own too: only those a delegate reads, so that no role
// outlives its reader.
template <typename Record, typename View = void, const auto& Shown = noShownRoles>
class FieldListModel : public RecordListModelOf<Record> {
public:
    using RecordListModelOf<Record>::RecordListModelOf;

    QVariant blankRecord() const override { return viewFor(Record{}); }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() < 0 || index.row() >= this->records().size())
            return {};
        const Record& record = this->records()[index.row()];
        if (role == RecordListModel::RecordRole)
            return viewFor(record);
        return shownRole(record, role - RecordListModel::RecordRole - 1,
                         std::make_index_sequence<Shown.size()>());
    }
    QHash<int, QByteArray> roleNames() const override {
        QHash<int, QByteArray> names;
        if constexpr (!std::is_void_v<View>)
            names.insert(RecordListModel::RecordRole, "record");
        for (std::size_t i = 0; i < Shown.size(); ++i)
            names.insert(RecordListModel::RecordRole + 1 + int(i),
                         QByteArray(Shown[i].field.data(), qsizetype(Shown[i].field.size())));
        return names;
    }

private:
    static QVariant viewFor(const Record& record) {
        if constexpr (std::is_void_v<View>)
            return {};
        else
            return QVariant::fromValue(View(record));
    }
    template <std::size_t... I>
    static QVariant shownRole(const Record& record, int shown, std::index_sequence<I...>) {
        QVariant value;
        static_cast<void>(((shown == int(I) ? (value = shownField<I>(record), true) : false) || ...));
        return value;
    }
    template <std::size_t I> static QVariant shownField(const Record& record) {
        constexpr std::size_t field = fieldIndex<Record>(Shown[I].field);
        static_assert(field < fieldCount<Record>(), "a shown role names a declared field of the record");
        return shownValue(std::get<field>(Record::fields()).of(record), Shown[I].limit);
    }
};

// moc is shown the list's QObject base: the template adds no meta-object of its own, and QML's type
// description then knows the list as a RecordListModel (count, get, blankRecord).
#ifdef Q_MOC_RUN
class ParticipantListModel : public lumora::RecordListModel {
#else
class ParticipantListModel : public FieldListModel<WindowsParticipant, ParticipantView> {
#endif
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell owns its lists")
public:
    using FieldListModel::FieldListModel;
};

// What the review list's cards read of a row besides its record: the summary only as far as a card's
// few lines show it.
inline constexpr std::array logbookShownRoles = {ShownRole{"title"}, ShownRole{"summary", shownPreviewLimit},
                                                 ShownRole{"status"}};

#ifdef Q_MOC_RUN
class LogbookListModel : public lumora::RecordListModel {
#else
class LogbookListModel : public FieldListModel<WindowsLogbook, LogbookView, logbookShownRoles> {
#endif
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell owns its lists")
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY countsChanged)
    Q_PROPERTY(int gradedCount READ gradedCount NOTIFY countsChanged)
public:
    explicit LogbookListModel(QObject* parent = nullptr);

    // Logbooks waiting for a grade (status other than "dinilai" in any case), and the graded ones.
    int pendingCount() const {
        return pendingCount_;
    }
    int gradedCount() const {
        return count() - pendingCount_;
    }

Q_SIGNALS:
    void countsChanged();

protected:
    void recordsReplaced() override;

private:
    int pendingCount_ = 0;
};

#ifdef Q_MOC_RUN
class MentorListModel : public lumora::RecordListModel {
#else
class MentorListModel : public FieldListModel<InternshipMentor, MentorView> {
#endif
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell owns its lists")
public:
    using FieldListModel::FieldListModel;
};

#ifdef Q_MOC_RUN
class TrendListModel : public lumora::RecordListModel {
#else
class TrendListModel : public FieldListModel<WindowsAttendanceTrend> {
#endif
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell owns its lists")
public:
    using FieldListModel::FieldListModel;
};

#ifdef Q_MOC_RUN
class SummaryListModel : public lumora::RecordListModel {
#else
class SummaryListModel : public FieldListModel<SummaryEntry> {
#endif
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell owns its lists")
public:
    using FieldListModel::FieldListModel;
};

} // namespace lumora
