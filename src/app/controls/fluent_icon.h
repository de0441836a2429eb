#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// A Fluent System Icon drawn in one colour. `name` is the icon's base name ("mail", "lock_closed");
// the shipped file closest to the drawn size is used, regular unless `filled`.
class FluentIcon : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(bool filled READ filled WRITE setFilled NOTIFY filledChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(int size READ size WRITE setSize NOTIFY sizeChanged)
    Q_PROPERTY(bool valid READ valid NOTIFY nameChanged)

public:
    explicit FluentIcon(QQuickItem* parent = nullptr);

    QString name() const { return name_; }
    void setName(const QString& name);
    bool filled() const { return filled_; }
    void setFilled(bool filled);
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    int size() const { return size_; }
    void setSize(int size);
    bool valid() const { return !resourcePath().isEmpty(); }

    // The resource holding `name` for a drawing `size` pixels wide, or empty when none is shipped.
    static QString resourceFor(const QString& name, int size, bool filled);

    void paint(QPainter* painter) override;

signals:
    void nameChanged();
    void filledChanged();
    void colorChanged();
    void sizeChanged();

private:
    QString resourcePath() const { return resourceFor(name_, size_, filled_); }

    QString name_;
    bool filled_ = false;
    QColor color_{0xFF1A1A1A};
    int size_ = 16;
};

} // namespace lumora
