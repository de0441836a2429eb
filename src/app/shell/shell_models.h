#pragma once

#include "models/internship_mentor.h"
#include "record_views.h"
#include "windows/summary_entries.h"
#include "windows/windows_models.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>
#include <algorithm>

namespace lumora {

// The shell's lists as models of the readers' immutable records. A reload hands each list its new
// records whole; the model tells its views only what differs (changed rows, rows added or dropped at
// the end), so delegates, scroll positions and the keyboard focus survive a reload. C++ consumers
// (the chart, the dashboard figures) take the records themselves after `replaced`.
class RecordListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // An empty record of the list's type, for a view's slot that shows none.
    Q_PROPERTY(QVariant blankRecord READ blankRecord CONSTANT)

public:
    using QAbstractListModel::QAbstractListModel;

    // Every list gives each row's record as a typed value (record_views.h) under this role, "record".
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

    QVariant blankRecord() const override { return viewFor(Record{}); }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(records_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() < 0 || index.row() >= records_.size())
            return {};
        return role == RecordRole ? viewFor(records_[index.row()]) : dataFor(records_[index.row()], role);
    }

protected:
    virtual QVariant dataFor(const Record& record, int role) const = 0;
    // The record as QML takes it; lists whose rows QML never hands on give none.
    virtual QVariant viewFor(const Record&) const { return {}; }
    // While the views are told, once the new records are in place: derived figures are brought up to date.
    virtual void recordsReplaced() {}

private:
    QList<Record> records_;
};

// moc is shown the list's QObject base: the template adds no meta-object of its own, and QML's type
// description then knows the list as a RecordListModel (count, get, blankRecord).
#ifdef Q_MOC_RUN
class ParticipantListModel : public lumora::RecordListModel {
#else
class ParticipantListModel : public RecordListModelOf<WindowsParticipant> {
#endif
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell owns its lists")
public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        ProfilePhotoRole,
        PhoneRole,
        SchoolRole,
        MajorRole,
        AttendancePercentRole,
        GradeRole,
        AttendanceDateRole,
        CheckInTimeRole,
        CheckOutTimeRole,
    };
    Q_ENUM(Role)
    using RecordListModelOf::RecordListModelOf;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant dataFor(const WindowsParticipant& record, int role) const override;
    QVariant viewFor(const WindowsParticipant& record) const override {
        return QVariant::fromValue(ParticipantView(record));
    }
};

#ifdef Q_MOC_RUN
class LogbookListModel : public lumora::RecordListModel {
#else
class LogbookListModel : public RecordListModelOf<WindowsLogbook> {
#endif
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell owns its lists")
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY countsChanged)
    Q_PROPERTY(int gradedCount READ gradedCount NOTIFY countsChanged)
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        ParticipantRole,
        TitleRole,
        SummaryRole,
        StatusRole,
        DateRole,
        GradeRole,
        FieldRatingRole,
        NoteRole,
        ParticipantCommentRole,
        ParticipantCommentedAtRole,
        IsGradedRole,
        // [EvidenceFileView] in the service's order.
        EvidenceFilesRole,
    };
    Q_ENUM(Role)
    explicit LogbookListModel(QObject* parent = nullptr);
    QHash<int, QByteArray> roleNames() const override;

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
    QVariant dataFor(const WindowsLogbook& record, int role) const override;
    QVariant viewFor(const WindowsLogbook& record) const override {
        return QVariant::fromValue(LogbookView(record));
    }
    void recordsReplaced() override;

private:
    int pendingCount_ = 0;
};

#ifdef Q_MOC_RUN
class MentorListModel : public lumora::RecordListModel {
#else
class MentorListModel : public RecordListModelOf<InternshipMentor> {
#endif
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell owns its lists")
public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        EmailRole,
        PhoneRole,
        ProfilePhotoRole,
        NipRole,
        DivisionRole,
        PositionRole,
        // [CertificationView] in the service's order.
        CertificationsRole,
    };
    Q_ENUM(Role)
    using RecordListModelOf::RecordListModelOf;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant dataFor(const InternshipMentor& record, int role) const override;
    QVariant viewFor(const InternshipMentor& record) const override {
        return QVariant::fromValue(MentorView(record));
    }
};

#ifdef Q_MOC_RUN
class TrendListModel : public lumora::RecordListModel {
#else
class TrendListModel : public RecordListModelOf<WindowsAttendanceTrend> {
#endif
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell owns its lists")
public:
    enum Role {
        DateRole = Qt::UserRole + 1,
        AverageCheckInMinutesRole,
        AverageCheckOutMinutesRole,
        CheckInCountRole,
        CheckOutCountRole,
    };
    Q_ENUM(Role)
    using RecordListModelOf::RecordListModelOf;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant dataFor(const WindowsAttendanceTrend& record, int role) const override;
};

#ifdef Q_MOC_RUN
class SummaryListModel : public lumora::RecordListModel {
#else
class SummaryListModel : public RecordListModelOf<SummaryEntry> {
#endif
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell owns its lists")
public:
    enum Kind { Text, Integer, Real, Boolean, Null, Array, Object };
    Q_ENUM(Kind)
    enum Role { KeyRole = Qt::UserRole + 1, KindRole, TextRole };
    Q_ENUM(Role)
    using RecordListModelOf::RecordListModelOf;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant dataFor(const SummaryEntry& record, int role) const override;
};

} // namespace lumora
