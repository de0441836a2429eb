#pragma once

#include "components/text_rules.h"
#include "lists/list_models.h"
#include "lists/record_filters.h"
#include "session/session_gate.h"
#include "shell/user_view.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QTimer>
#include <QVariantList>
#include <QWindow>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <optional>

namespace lumora {

struct Destination;

// The navigation badge of "Review Logbook": empty for none, the count below 100, else "99+".
QString badgeText(int pendingCount);

// What a signed-in user works in: the role's navigation, the shell's data and its one reload. The
// shell owns every list the pages show; pages receive the models and call the operations here.
//
// A reload runs the role's requests together and reads the answers only after all have arrived; a
// group with a failed request assigns nothing, so the data of the last good reload survives every
// failure. A final 401 signs out through the gate. A reload still in flight when the shell goes
// finishes without touching it.
class ShellController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(lumora::SessionGate* gate READ gate WRITE setGate NOTIFY gateChanged)
    // The session the shell works for: every request, its user and its token. The shell starts once
    // it is set and stops when the session ends.
    Q_PROPERTY(lumora::UserSession* session READ session WRITE setSession NOTIFY sessionChanged)
    // The silent reload's period in milliseconds (60 s; tests shorten it). Set before the shell starts.
    Q_PROPERTY(int reloadInterval READ reloadInterval WRITE setReloadInterval NOTIFY reloadIntervalChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool reloading READ reloading NOTIFY stateChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    // Invalid until the first successful reload.
    Q_PROPERTY(QDateTime updatedAt READ updatedAt NOTIFY stateChanged)
    // "HH:MM" of updatedAt, or empty.
    Q_PROPERTY(QString updatedText READ updatedText NOTIFY stateChanged)
    Q_PROPERTY(lumora::UserView user READ user NOTIFY userChanged)
    // [{title, icon, page}] of the user's role; `page` is a ShellController.Page.
    Q_PROPERTY(QVariantList destinations READ destinationsList NOTIFY userChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(QString currentTitle READ currentTitle NOTIFY currentTitleChanged)
    Q_PROPERTY(lumora::ShellController::Page currentPage READ currentPage NOTIFY currentTitleChanged)
    // The list the current page shows, for "File > Ekspor ..."; none on a page without a list.
    Q_PROPERTY(lumora::RecordFilterModel* shownList READ shownList NOTIFY currentTitleChanged)
    Q_PROPERTY(QString reviewBadge READ reviewBadge NOTIFY reviewBadgeChanged)
    Q_PROPERTY(lumora::ParticipantListModel* participants READ participants CONSTANT)
    Q_PROPERTY(lumora::LogbookListModel* logbooks READ logbooks CONSTANT)
    Q_PROPERTY(lumora::MentorListModel* mentors READ mentors CONSTANT)
    Q_PROPERTY(lumora::TrendListModel* trend READ trend CONSTANT)
    Q_PROPERTY(lumora::SummaryListModel* summary READ summary CONSTANT)
    // What the pages list: the lists above narrowed by the page's search, chip and order, which
    // live here so that they outlast a page change and every reload.
    Q_PROPERTY(lumora::ParticipantFilterModel* shownParticipants READ shownParticipants CONSTANT)
    Q_PROPERTY(lumora::LogbookFilterModel* shownLogbooks READ shownLogbooks CONSTANT)
    Q_PROPERTY(lumora::MentorFilterModel* shownMentors READ shownMentors CONSTANT)
    // The window the shell stands in: coming back from minimised or hidden reloads silently.
    Q_PROPERTY(QWindow* window READ window WRITE setWindow NOTIFY windowChanged)

public:
    // The pages of the navigation; each destination names one, and the shell shows it.
    enum Page { Dashboard, Participants, Logbooks, Mentors, Summary, Profile };
    Q_ENUM(Page)

    // The silent reload's period, the one value for QML (the shell's property) and C++.
    enum Defaults { DefaultReloadIntervalMs = 60000 };
    Q_ENUM(Defaults)
    static constexpr std::chrono::milliseconds defaultReloadInterval{DefaultReloadIntervalMs};

    // For QML: starts once the gate is set and the component is complete.
    explicit ShellController(QObject* parent = nullptr);
    // Starts at once, for the gate's current session: the first reload, the timer and the lifecycle
    // observer.
    ShellController(SessionGate* gate, std::chrono::milliseconds reloadInterval, QObject* parent = nullptr);
    ~ShellController() override;

    void classBegin() override { componentComplete_ = false; }
    void componentComplete() override;

    SessionGate* gate() const { return gate_; }
    void setGate(SessionGate* gate);
    UserSession* session() const { return session_; }
    void setSession(UserSession* session);
    int reloadInterval() const { return int(reloadInterval_.count()); }
    void setReloadInterval(int milliseconds);

    bool loading() const { return loading_; }
    bool reloading() const { return reloading_; }
    bool hasError() const { return error_.has_value(); }
    QString errorText() const { return error_.value_or(QString()); }
    const std::optional<QString>& error() const { return error_; }
    QDateTime updatedAt() const { return updatedAt_.value_or(QDateTime()); }
    QString updatedText() const { return updatedAt_ ? clock(*updatedAt_) : QString(); }

    UserView user() const { return UserView(currentUser()); }
    AppUser currentUser() const;
    // The current session's access token, or the empty text; read at the start of every reload, so a
    // session renewed meanwhile is used by the next one.
    QString token() const;
    QList<Destination> destinations() const;
    QVariantList destinationsList() const;
    int selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index);
    QString currentTitle() const;
    Page currentPage() const;
    QString reviewBadge() const { return badgeText(logbooks_.pendingCount()); }

    ParticipantListModel* participants() { return &participants_; }
    LogbookListModel* logbooks() { return &logbooks_; }
    MentorListModel* mentors() { return &mentors_; }
    TrendListModel* trend() { return &trend_; }
    SummaryListModel* summary() { return &summary_; }
    ParticipantFilterModel* shownParticipants() { return &shownParticipants_; }
    LogbookFilterModel* shownLogbooks() { return &shownLogbooks_; }
    MentorFilterModel* shownMentors() { return &shownMentors_; }
    RecordFilterModel* shownList();
    QWindow* window() const { return window_; }
    void setWindow(QWindow* window);
    // Opens the role's entry that shows `page`, if it has one; whether it did.
    Q_INVOKABLE bool showPage(lumora::ShellController::Page page);
    // The logbooks of the mentor's list that `participant` wrote, in the list's order: matched by the
    // participant's name (trimmed, case aside), the only link between the two lists the service gives.
    Q_INVOKABLE QVariantList logbooksOf(const lumora::ParticipantView& participant) const;
    // The participant of the participants list who wrote `logbook`, or undefined.
    Q_INVOKABLE QVariant participantOf(const lumora::LogbookView& logbook) const;
    // The same person by the only link the lists share.
    static bool sameParticipant(const QString& participantName, const QString& logbookParticipant);

    // The one reload. Returns at once when a reload runs. Never raises.
    QCoro::Task<> reload(bool silent = false);
    // A reload the user asks for ("Muat ulang data", F5) also forgets the pictures kept in memory, so
    // that a photo replaced at the same address shows as it is now wherever it is drawn anew.
    Q_INVOKABLE void startReload(bool silent = false);
    // A visible reload after a change the user just made (a saved review). A reload already running
    // may have read the lists before the change, so this one is not dropped: it runs as soon as that
    // one has ended.
    QCoro::Task<> reloadAfterChange();
    Q_INVOKABLE void startReloadAfterChange() { reloadAfterChange(); }
    // "Keluar" in the pane: signs out at once, without asking.
    Q_INVOKABLE void signOut();

Q_SIGNALS:
    void gateChanged();
    void sessionChanged();
    void reloadIntervalChanged();
    void stateChanged();
    void userChanged();
    void selectedIndexChanged();
    void currentTitleChanged();
    void reviewBadgeChanged();
    void windowChanged();
    // After each successful reload, once its lists are in place; silent for a background one.
    void reloaded(bool silent);

private:
    void start();
    void onVisibilityChanged(QWindow::Visibility visibility);
    void onTimerTick();
    void setState(bool loading, bool reloading, std::optional<QString> error);

    QPointer<SessionGate> gate_;
    QPointer<UserSession> session_;
    std::chrono::milliseconds reloadInterval_ = defaultReloadInterval;
    bool componentComplete_ = true;
    bool started_ = false;
    QTimer timer_;
    QPointer<QWindow> window_;
    QWindow::Visibility visibility_ = QWindow::Hidden;

    bool loading_ = true;
    bool reloading_ = false;
    // A visible reload is owed once the running one ends.
    bool reloadAgain_ = false;
    std::optional<QString> error_;
    std::optional<QDateTime> updatedAt_;
    int selectedIndex_ = 0;

    ParticipantListModel participants_;
    LogbookListModel logbooks_;
    MentorListModel mentors_;
    TrendListModel trend_;
    SummaryListModel summary_;
    ParticipantFilterModel shownParticipants_{&participants_};
    LogbookFilterModel shownLogbooks_{&logbooks_};
    MentorFilterModel shownMentors_{&mentors_};
};

// One navigation entry: its title, its icon's base name and the page it shows.
struct Destination {
    QString title;
    QString icon;
    ShellController::Page page = ShellController::Profile;
    bool operator==(const Destination&) const = default;
};

// The entries of a role, in order; none for a role that may not use the console.
QList<Destination> destinationsFor(UserRole role);

} // namespace lumora
