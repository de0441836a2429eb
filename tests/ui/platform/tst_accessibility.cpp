// The Fluent controls as a screen reader drives them: through QAccessibleInterface, the interface the
// platform bridges (UI Automation, AT-SPI) call. Each control carries out the action it lists, does
// nothing and lists nothing while disabled, and reports its disabled, focused, checked and expanded
// states truly.
#include "qml_engine/qml_engine_setup.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

namespace {

// One of each control; `effects` records what their actions did.
constexpr auto kControls = R"(
import QtQuick
import Lumora
import Lumora.Controls
Window {
    width: 700; height: 600; visible: true
    property var effects: []
    function note(what) { effects = effects.concat([what]) }
    property bool formEnabled: true
    Column {
        spacing: 4
        Button { objectName: "button"; text: "Simpan"; onClicked: note("button") }
        FilledButton { objectName: "filled"; text: "Login"; onClicked: note("filled") }
        IconButton { objectName: "icon"; text: "Muat ulang"; iconName: "arrow_sync"; onClicked: note("icon") }
        HyperlinkButton { objectName: "link"; text: "Lihat"; onClicked: note("link") }
        NavigationItem { objectName: "navigation"; text: "Peserta"; iconName: "people"; onClicked: note("navigation") }
        Button { objectName: "checkable"; text: "Pilih"; checkable: true; onClicked: note("checkable") }
        ComboBox { objectName: "combo"; model: ["A", "B", "C"] }
        Slider { objectName: "slider"; from: 1; to: 5; stepSize: 1; value: 3 }
        TextBox { objectName: "text"; placeholderText: "Email" }
        PasswordBox { objectName: "password"; placeholderText: "Password"; text: "rahasia" }
        Column {
            enabled: formEnabled
            Button { objectName: "inForm"; text: "Kirim"; onClicked: note("inForm") }
        }
        Button { objectName: "disabled"; text: "Batal"; enabled: false; onClicked: note("disabled") }
    }
}
)";

} // namespace

// All the tests share one engine and one window, built once in initTestCase(), and Qt Test runs
// the slots in the order declared here. What a test changes (recorded effects, focus, the slider's
// value) is still there for the next, so checks on effects compare with a value read beforehand or
// look at the last entry.
class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void pressRunsTheControlsAction_data();
    void pressRunsTheControlsAction();
    void disabledControlOffersNothing_data();
    void disabledControlOffersNothing();
    void toggleReportsTheCheckedState();
    void comboBoxExpandsAndCollapses();
    void sliderStepsAndTakesAValue();
    void focusedStateFollowsTheKeyboard();
    void passwordRevealedUntilPressedAgain();
    void interfaceGoesWithItsItem();

private:
    // Looks the item up by its objectName anywhere below the window, inside the controls too. It
    // gives null for an unknown name. Qt's accessibility cache owns the interface, so callers must
    // not delete it.
    QAccessibleInterface* control(const char* name) const {
        auto* item = root_->findChild<QQuickItem*>(name);
        return item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    }
    // Reads the window's list anew on each call, so a copy kept before an action can be compared
    // with the list after it.
    QStringList effects() const { return root_->property("effects").toStringList(); }

    // Declared before root_, so that it is destroyed after it: the window must not outlive the
    // engine that runs its bindings.
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QObject> root_;
};

void TestAccessibility::initTestCase() {
    engine_ = std::make_unique<QQmlEngine>();
    // Comes before setData(), which needs the Lumora imports of the document to resolve.
    lumora::prepareQmlEngine(*engine_);
    QQmlComponent component(engine_.get());
    // The text comes from memory; the address only names the document in error messages and serves
    // as the base for relative ones.
    component.setData(kControls, QUrl(QStringLiteral("qrc:/accessibility.qml")));
    // create() returns null when the document has an error, and the next check then prints the
    // component's errors. A failure in this function keeps the tests from running at all.
    root_.reset(component.create());
    QVERIFY2(root_, qPrintable(component.errorString()));
    QVERIFY(QTest::qWaitForWindowExposed(qobject_cast<QQuickWindow*>(root_.get())));
}

// The same order as the members' destruction, window first and engine second, but done while the
// application still exists.
void TestAccessibility::cleanupTestCase() {
    root_.reset();
    engine_.reset();
}

void TestAccessibility::pressRunsTheControlsAction_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("role");
    QTest::newRow("button") << QByteArray("button") << int(QAccessible::Button);
    QTest::newRow("filled button") << QByteArray("filled") << int(QAccessible::Button);
    QTest::newRow("icon button") << QByteArray("icon") << int(QAccessible::Button);
    QTest::newRow("hyperlink") << QByteArray("link") << int(QAccessible::Link);
    QTest::newRow("navigation entry") << QByteArray("navigation") << int(QAccessible::PageTab);
    // The same button as in the disabled form's row of disabledControlOffersNothing(), here with
    // its form enabled, so the two rows differ only in formEnabled.
    QTest::newRow("in an enabled form") << QByteArray("inForm") << int(QAccessible::Button);
}

void TestAccessibility::pressRunsTheControlsAction() {
    QFETCH(QByteArray, name);
    QFETCH(int, role);
    QAccessibleInterface* iface = control(name.constData());
    QVERIFY(iface);
    QCOMPARE(int(iface->role()), role);
    QVERIFY(!iface->text(QAccessible::Name).isEmpty());
    QVERIFY(!iface->state().disabled);
    QVERIFY(iface->actionInterface());
    QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The list grows across rows, so the check is relative: the "icon button" row starts with 2
    // entries and must end with 3. The last entry must equal the objectName, because each
    // onClicked notes its own control's name; exactly one more means that a press clicks once.
    const qsizetype before = effects().size();
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(effects().size(), before + 1);
    QCOMPARE(effects().constLast(), QString::fromLatin1(name));
}

void TestAccessibility::disabledControlOffersNothing_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("disabled itself") << QByteArray("disabled");
    QTest::newRow("inside a disabled form") << QByteArray("inForm");
}

void TestAccessibility::disabledControlOffersNothing() {
    QFETCH(QByteArray, name);
    // This matters to the "inForm" row, whose button sets nothing itself and gets its disabled
    // state from the Column around it. The "disabled" button stands outside that Column.
    root_->setProperty("formEnabled", false);
    // A failed QVERIFY returns from the function at once; the guard still enables the form again,
    // so a failure here does not carry over to later code that uses it.
    auto restore = qScopeGuard([this] { root_->setProperty("formEnabled", true); });
    QAccessibleInterface* iface = control(name.constData());
    QVERIFY(iface);
    QVERIFY(iface->state().disabled);
    QVERIFY(!iface->state().focusable);
    QVERIFY(iface->actionInterface()->actionNames().isEmpty());
    const QStringList before = effects();
    // A caller can ask for an action that was not listed, so an empty list is not enough: the
    // press itself must leave the effects unchanged.
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(effects(), before);
}

void TestAccessibility::toggleReportsTheCheckedState() {
    QAccessibleInterface* iface = control("checkable");
    QVERIFY(iface);
    QVERIFY(iface->state().checkable);
    QVERIFY(!iface->state().checked);
    QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    // The toggle has to go through the control's click, not just flip the property: the state
    // changes and onClicked notes "checkable".
    iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(iface->state().checked);
    QCOMPARE(effects().constLast(), QStringLiteral("checkable"));
    // On a checkable button a press toggles as well, so this second action takes it back to
    // unchecked.
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(!iface->state().checked);
}

void TestAccessibility::comboBoxExpandsAndCollapses() {
    QAccessibleInterface* iface = control("combo");
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::ComboBox);
    // The combo box has no label here, so its name is the text of the current entry, the first of
    // the model.
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("A"));
    QVERIFY(iface->state().expandable);
    QVERIFY(!iface->state().expanded);
    const QStringList actions = iface->actionInterface()->actionNames();
    QVERIFY(actions.contains(QAccessibleActionInterface::showMenuAction()));
    // The popup may open and close over several frames, hence the waiting checks after both
    // actions. The press acts on the open popup and closes it.
    iface->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(iface->state().expanded);
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(!iface->state().expanded);
    QVERIFY(iface->state().collapsed);
}

void TestAccessibility::sliderStepsAndTakesAValue() {
    QAccessibleInterface* iface = control("slider");
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Slider);
    QAccessibleValueInterface* value = iface->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toDouble(), 3.0);
    // With a step of 1 the value goes 3 to 4, then by two decreases to 3 and 2. Ending below the
    // start shows that a decrease does more than undo the increase.
    iface->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(value->currentValue().toDouble(), 4.0);
    iface->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    iface->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    QCOMPARE(value->currentValue().toDouble(), 2.0);
    value->setCurrentValue(5);
    // Read from the item, not from the value interface, to show that the value reached the control
    // itself; 5 is also the upper end of its range.
    QCOMPARE(iface->object()->property("value").toDouble(), 5.0);
}

void TestAccessibility::focusedStateFollowsTheKeyboard() {
    QAccessibleInterface* text = control("text");
    QVERIFY(text);
    QCOMPARE(text->role(), QAccessible::EditableText);
    // The box has no label or text, so its placeholder serves as the name.
    QCOMPARE(text->text(QAccessible::Name), QStringLiteral("Email"));
    QVERIFY(text->state().focusable);
    text->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    // The focused state depends on the window being active, which the platform grants in its own
    // time, so the check waits.
    QTRY_VERIFY(text->state().focused);
    QAccessibleInterface* button = control("button");
    button->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    QTRY_VERIFY(button->state().focused);
    // No wait is needed: a window has one item with active focus, so the button's gain is the text
    // box's loss.
    QVERIFY(!text->state().focused);
}

// Nobody holds a button through a screen reader: the reveal's press shows the password (and lets the
// reader read it) until it is pressed again or the box loses the focus.
void TestAccessibility::passwordRevealedUntilPressedAgain() {
    QAccessibleInterface* box = control("password");
    // The window's document names no such item; it is a part of the password box, found by the
    // name it has inside that control.
    QAccessibleInterface* reveal = control("revealButton");
    QVERIFY(box && reveal);
    QCOMPARE(reveal->role(), QAccessible::Button);
    QCOMPARE(reveal->text(QAccessible::Name), QStringLiteral("Tampilkan password"));
    QVERIFY(box->state().passwordEdit);
    QVERIFY(reveal->state().checkable);
    QVERIFY(!reveal->state().checked);
    QVERIFY(reveal->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));

    // The box needs the focus before the reveal, since losing it is what ends the reveal in the
    // last part of the test.
    box->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    QTRY_VERIFY(box->state().focused);
    // Press shows and toggle hides in this round, so both actions are seen to work on the same
    // checked state. While shown, the box stops reporting itself as a password field and its
    // displayText is the plain text.
    reveal->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(reveal->state().checked);
    QVERIFY(!box->state().passwordEdit);
    QCOMPARE(box->object()->property("displayText").toString(), QStringLiteral("rahasia"));
    reveal->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(!reveal->state().checked);
    QVERIFY(box->state().passwordEdit);

    // The second round hides the password the other way: the focus moves to another button, and
    // the reveal must uncheck itself without being pressed.
    reveal->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(!box->state().passwordEdit);
    control("button")->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    QTRY_VERIFY(box->state().passwordEdit);
    QVERIFY(!reveal->state().checked);
}

void TestAccessibility::interfaceGoesWithItsItem() {
    QQmlComponent component(engine_.get());
    component.setData("import Lumora.Controls\nButton { text: \"Sementara\" }",
                      QUrl(QStringLiteral("qrc:/temporary.qml")));
    auto* item = qobject_cast<QQuickItem*>(component.create());
    QVERIFY(item);
    // Sets only the visual parent, which puts the button in the window's scene. The test still
    // owns it and deletes it below.
    item->setParentItem(qobject_cast<QQuickWindow*>(root_.get())->contentItem());
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item);
    QVERIFY(iface);
    // The id is kept because iface dangles once the item is deleted; looking up an id is still
    // valid then and gives null if the cache entry is gone.
    const QAccessible::Id id = QAccessible::uniqueId(iface);
    // A second query returns the cached interface, not a new one, so there is a single entry to
    // remove.
    QCOMPARE(QAccessible::queryAccessibleInterface(item), iface);
    delete item;
    QCOMPARE(QAccessible::accessibleInterface(id), nullptr);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
