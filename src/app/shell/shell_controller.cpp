#include "shell/shell_controller.h"

#include "forms/failure_text.h"
#include "pictures/picture_loader.h"
#include "services/off_thread.h"

#include <QThreadPool>
#include <exception>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <tuple>
#include <variant>

namespace lumora {

namespace {

// After a reload, memory that only reading the answers needed goes back to the system: the parsers
// grown for ten thousand records (kept, they would hold several times the answers' size until the next
// reload), and on glibc the free pages of the worker threads' arenas. The answers are read on workers
// and the records they replace are freed here; glibc keeps what a worker's arena gets back for that
// arena, in pieces, and without the trim resident memory grew by about a third over 200 reloads of
// ten thousand participants.
void releaseFreedMemory() {
    QThreadPool::globalInstance()->start([] {
        JsonDocument::releaseLargeIdleParsers();
#ifdef __GLIBC__
        malloc_trim(0);
#endif
    });
}

const QString dashboardTitle = QStringLiteral("Dashboard");
const QString participantsTitle = QStringLiteral("Peserta");
const QString logbooksTitle = QStringLiteral("Review Logbook");
const QString mentorsTitle = QStringLiteral("Daftar Mentor");
const QString summaryTitle = QStringLiteral("Ringkasan Sistem");
const QString profileTitle = QStringLiteral("Profil");

// Each page keeps its title and icon in every role; the pages' empty states and the dashboard's cards
// reuse the icons.
Destination destination(ShellController::Page page) {
    switch (page) {
    case ShellController::Dashboard:
        return {dashboardTitle, QStringLiteral("home"), page};
    case ShellController::Participants:
        return {participantsTitle, QStringLiteral("people"), page};
    case ShellController::Logbooks:
        return {logbooksTitle, QStringLiteral("clipboard_task"), page};
    case ShellController::Mentors:
        return {mentorsTitle, QStringLiteral("people_team"), page};
    case ShellController::Summary:
        return {summaryTitle, QStringLiteral("data_pie"), page};
    case ShellController::Profile:
        break;
    }
    return {profileTitle, QStringLiteral("contact_card"), ShellController::Profile};
}

// The answer of one request of a group, or how it failed: the group is judged only when all its
// requests have ended.
using Settled = std::variant<ApiResponse, std::exception_ptr>;

QCoro::Task<Settled> settle(QCoro::Task<ApiResponse> request) {
    try {
        co_return Settled(co_await std::move(request));
    } catch (...) {
        co_return Settled(std::current_exception());
    }
}

// The answer, or the failure raised again.
ApiResponse answerOf(Settled settled) {
    if (auto* failure = std::get_if<std::exception_ptr>(&settled))
        std::rethrow_exception(*failure);
    return std::get<ApiResponse>(std::move(settled));
}

// Raises the first failure of a group, in request order.
void raiseFirstFailure(std::initializer_list<const Settled*> group) {
    for (const Settled* settled : group) {
        if (const auto* failure = std::get_if<std::exception_ptr>(settled))
            std::rethrow_exception(*failure);
    }
}

} // namespace

QList<Destination> destinationsFor(UserRole role) {
    switch (role) {
    case UserRole::mentor:
        return {destination(ShellController::Dashboard), destination(ShellController::Participants),
                destination(ShellController::Logbooks), destination(ShellController::Mentors),
                destination(ShellController::Profile)};
    case UserRole::guruPendamping:
        return {destination(ShellController::Dashboard), destination(ShellController::Participants),
                destination(ShellController::Mentors), destination(ShellController::Profile)};
    case UserRole::admin:
        return {destination(ShellController::Dashboard), destination(ShellController::Summary),
                destination(ShellController::Profile)};
    default:
        return {};
    }
}

QString badgeText(int pendingCount) {
    if (pendingCount <= 0)
        return {};
    return pendingCount < 100 ? QString::number(pendingCount) : QStringLiteral("99+");
}

ShellController::ShellController(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(false);
    connect(&timer_, &QTimer::timeout, this, &ShellController::onTimerTick);
    connect(&logbooks_, &LogbookListModel::countsChanged, this, &ShellController::reviewBadgeChanged);
    // The title follows both the selection and the role's entries.
    connect(this, &ShellController::selectedIndexChanged, this, &ShellController::currentTitleChanged);
    connect(this, &ShellController::userChanged, this, &ShellController::currentTitleChanged);
}

ShellController::ShellController(SessionGate* gate, std::chrono::milliseconds reloadInterval, QObject* parent)
    : ShellController(parent) {
    reloadInterval_ = reloadInterval;
    setGate(gate);
    setSession(gate ? gate->userSession() : nullptr);
}

ShellController::~ShellController() {
    // The reload in flight holds only a QPointer to this shell; the window's connection and the timer
    // go with it.
}

void ShellController::componentComplete() {
    componentComplete_ = true;
    start();
}

void ShellController::setGate(SessionGate* gate) {
    if (gate_ == gate)
        return;
    if (gate_)
        disconnect(gate_, nullptr, this, nullptr);
    gate_ = gate;
    Q_EMIT gateChanged();
    // A shell made for a signed-in gate works for its session unless it is given one.
    if (!session_ && gate_)
        setSession(gate_->userSession());
}

void ShellController::setSession(UserSession* session) {
    if (session_ == session)
        return;
    if (session_)
        disconnect(session_, nullptr, this, nullptr);
    session_ = session;
    if (session_)
        connect(session_, &UserSession::changed, this, &ShellController::userChanged);
    else
        timer_.stop();
    Q_EMIT sessionChanged();
    Q_EMIT userChanged();
    start();
}

void ShellController::setReloadInterval(int milliseconds) {
    if (reloadInterval_.count() == milliseconds)
        return;
    reloadInterval_ = std::chrono::milliseconds(milliseconds);
    if (timer_.isActive())
        timer_.start(reloadInterval_);
    Q_EMIT reloadIntervalChanged();
}

void ShellController::start() {
    if (started_ || !componentComplete_ || !session_ || !session_->isActive())
        return;
    started_ = true;
    reload(false);
    timer_.start(reloadInterval_);
}

void ShellController::setWindow(QWindow* window) {
    if (window_ == window)
        return;
    if (window_)
        disconnect(window_, nullptr, this, nullptr);
    window_ = window;
    if (window_) {
        visibility_ = window_->visibility();
        connect(window_, &QWindow::visibilityChanged, this, &ShellController::onVisibilityChanged);
    }
    Q_EMIT windowChanged();
}

void ShellController::onVisibilityChanged(QWindow::Visibility visibility) {
    const QWindow::Visibility before = std::exchange(visibility_, visibility);
    // The window coming back from the taskbar or from hiding brings the data up to date at once. A
    // mere change of focus (Alt+Tab) does not: the window was on screen all along, and the timer keeps
    // its data fresh.
    const auto away = [](QWindow::Visibility state) {
        return state == QWindow::Minimized || state == QWindow::Hidden;
    };
    if (started_ && away(before) && !away(visibility) && !reloading_)
        reload(true);
}

bool ShellController::showPage(Page page) {
    const QList<Destination> entries = destinations();
    for (qsizetype index = 0; index < entries.size(); ++index) {
        if (entries[index].page == page) {
            setSelectedIndex(int(index));
            return true;
        }
    }
    return false;
}

void ShellController::onTimerTick() {
    if (!reloading_)
        reload(true);
}

bool ShellController::sameParticipant(const QString& participantName, const QString& logbookParticipant) {
    const QString name = participantName.trimmed();
    return !name.isEmpty() && name != QLatin1String("-") &&
           name.compare(logbookParticipant.trimmed(), Qt::CaseInsensitive) == 0;
}

QVariantList ShellController::logbooksOf(const ParticipantView& participant) const {
    QVariantList found;
    const QString name = participant.record().name();
    for (const WindowsLogbook& logbook : logbooks_.records()) {
        if (sameParticipant(name, logbook.participant()))
            found.append(QVariant::fromValue(LogbookView(logbook)));
    }
    return found;
}

QVariant ShellController::participantOf(const LogbookView& logbook) const {
    for (const WindowsParticipant& participant : participants_.records()) {
        if (sameParticipant(participant.name(), logbook.record().participant()))
            return QVariant::fromValue(ParticipantView(participant));
    }
    return QVariant();
}

AppUser ShellController::currentUser() const {
    if (session_)
        return session_->state().user();
    return AppUser();
}

QString ShellController::token() const {
    return session_ ? session_->accessToken() : QString();
}

QVariantList ShellController::destinationsList() const {
    QVariantList list;
    for (const Destination& entry : destinations())
        list.append(QVariantMap{{QStringLiteral("title"), entry.title},
                                {QStringLiteral("icon"), entry.icon},
                                {QStringLiteral("page"), int(entry.page)}});
    return list;
}

QList<Destination> ShellController::destinations() const {
    return destinationsFor(currentUser().role());
}

void ShellController::setSelectedIndex(int index) {
    if (index < 0 || index >= destinations().size() || index == selectedIndex_)
        return;
    selectedIndex_ = index;
    Q_EMIT selectedIndexChanged();
}

QString ShellController::currentTitle() const {
    const QList<Destination> entries = destinations();
    return selectedIndex_ < entries.size() ? entries[selectedIndex_].title : QString();
}

ShellController::Page ShellController::currentPage() const {
    const QList<Destination> entries = destinations();
    return selectedIndex_ < entries.size() ? entries[selectedIndex_].page : Profile;
}

RecordFilterModel* ShellController::shownList() {
    switch (currentPage()) {
    case Participants:
        return &shownParticipants_;
    case Logbooks:
        return &shownLogbooks_;
    case Mentors:
        return &shownMentors_;
    default:
        return nullptr;
    }
}

void ShellController::signOut() {
    if (gate_)
        gate_->signOut();
}

void ShellController::setState(bool loading, bool reloading, std::optional<QString> error) {
    if (loading_ == loading && reloading_ == reloading && error_ == error)
        return;
    loading_ = loading;
    reloading_ = reloading;
    error_ = std::move(error);
    Q_EMIT stateChanged();
}

QCoro::Task<> ShellController::reload(bool silent) {
    if (reloading_ || !session_ || !session_->isActive())
        co_return;
    QPointer<ShellController> self(this);
    QPointer<SessionGate> gate = gate_;
    // The session the reload started for: its answers are read only while it lasts.
    QPointer<UserSession> api = session_;
    // The previous message goes as the reload starts, silent or not.
    setState(silent ? loading_ : true, true, std::nullopt);

    const UserRole role = currentUser().role();
    std::optional<QString> failure;
    bool signedOut = false;
    try {
        switch (role) {
        case UserRole::admin: {
            const ApiResponse answer = co_await api->adminSummary();
            if (!self)
                co_return;
            auto reading = offThread([body = answer.body] {
                return std::tuple(readSummaryEntries(body), readWindowsAttendanceTrend(body));
            });
            auto [summary, trend] = co_await reading;
            if (!self)
                co_return;
            summary_.setRecords(std::move(summary));
            trend_.setRecords(std::move(trend));
            break;
        }
        case UserRole::mentor: {
            auto logbooksRequest = settle(api->assignedLogbooks());
            auto participantsRequest = settle(api->mentorParticipants());
            auto mentorsRequest = settle(api->activeMentors());
            Settled logbooksAnswer = co_await std::move(logbooksRequest);
            Settled participantsAnswer = co_await std::move(participantsRequest);
            Settled mentorsAnswer = co_await std::move(mentorsRequest);
            if (!self || !api)
                co_return;
            raiseFirstFailure({&logbooksAnswer, &participantsAnswer, &mentorsAnswer});
            // Everything is read before anything is assigned: a malformed answer leaves the last good
            // data whole.
            const ApiResponse logbooksBody = answerOf(std::move(logbooksAnswer));
            const ApiResponse participantsBody = answerOf(std::move(participantsAnswer));
            const ApiResponse mentorsBody = answerOf(std::move(mentorsAnswer));
            // Read on a worker thread: ten thousand records take longer than a frame.
            auto reading = offThread([logbooksBody, participantsBody, mentorsBody] {
                return std::tuple(
                    readWindowsLogbooks(logbooksBody.body), readWindowsParticipants(participantsBody.body),
                    readWindowsAttendanceTrend(participantsBody.body), readWindowsMentors(mentorsBody.body));
            });
            auto [logbooks, participants, trend, mentors] = co_await reading;
            if (!self)
                co_return;
            logbooks_.setRecords(std::move(logbooks));
            participants_.setRecords(std::move(participants));
            trend_.setRecords(std::move(trend));
            mentors_.setRecords(std::move(mentors));
            break;
        }
        case UserRole::guruPendamping: {
            auto participantsRequest = settle(api->companionParticipants());
            auto mentorsRequest = settle(api->activeMentors());
            Settled participantsAnswer = co_await std::move(participantsRequest);
            Settled mentorsAnswer = co_await std::move(mentorsRequest);
            if (!self || !api)
                co_return;
            raiseFirstFailure({&participantsAnswer, &mentorsAnswer});
            const ApiResponse participantsBody = answerOf(std::move(participantsAnswer));
            const ApiResponse mentorsBody = answerOf(std::move(mentorsAnswer));
            auto reading = offThread([participantsBody, mentorsBody] {
                return std::tuple(readWindowsParticipants(participantsBody.body),
                                  readWindowsAttendanceTrend(participantsBody.body),
                                  readSummaryEntries(participantsBody.body),
                                  readWindowsMentors(mentorsBody.body));
            });
            auto [participants, trend, summary, mentors] = co_await reading;
            if (!self)
                co_return;
            participants_.setRecords(std::move(participants));
            trend_.setRecords(std::move(trend));
            summary_.setRecords(std::move(summary));
            mentors_.setRecords(std::move(mentors));
            break;
        }
        default:
            break;
        }
    } catch (const OwnerGone&) {
        co_return; // the session ended (or the shell went) while the reload ran: its answers are nobody's
    } catch (const RequestFailure& error) {
        if (error.statusCode() == 401)
            signedOut = true;
        else
            failure = dioMessage(error);
    } catch (const std::exception& error) {
        failure = QStringLiteral("Data gagal dimuat: ") + failureText(error);
    }
    if (!self)
        co_return;

    if (signedOut) {
        // The client has already tried to renew the session and to repeat the request: the session
        // is over. No message; the login screen follows.
        reloadAgain_ = false;
        if (gate && api && gate->userSession() == api.data())
            co_await gate->signOutAsync();
        if (self)
            setState(false, false, std::nullopt);
        co_return;
    }
    const bool succeeded = !failure;
    if (succeeded)
        updatedAt_ = QDateTime::currentDateTime();
    setState(false, false, std::move(failure));
    if (succeeded) {
        Q_EMIT reloaded(silent);
        releaseFreedMemory();
    }
    if (std::exchange(reloadAgain_, false))
        co_await reload(false);
}

void ShellController::startReload(bool silent) {
    if (!silent && !reloading_)
        pictures::PictureCache::instance().clear();
    reload(silent);
}

QCoro::Task<> ShellController::reloadAfterChange() {
    if (reloading_) {
        reloadAgain_ = true;
        co_return;
    }
    co_await reload(false);
}

} // namespace lumora
