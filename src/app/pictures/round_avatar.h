#pragma once

#include "pictures/round_network_image.h"

#include <QFont>
#include <QVariant>

namespace lumora {

// A person's round picture from the service, or their initials on a filled circle, drawn by one item:
// lists make it by the dozen, and a circle, a text and a picture item each cost more to make than
// the drawing itself. Nothing shows while the picture loads; no address, an address that is not http
// or https, or a failed load shows the initials (the picture is never asked of the network for those).
// The base named in full: Qt 6.4's type registrar does not find an unqualified base in the namespace.
class RoundAvatar : public lumora::RoundNetworkImage {
    Q_OBJECT
    QML_ELEMENT
    // A text, or undefined / empty for none.
    Q_PROPERTY(QVariant imageUrl READ imageUrl WRITE setImageUrl NOTIFY imageUrlChanged)
    Q_PROPERTY(QString initials READ initials WRITE setInitials NOTIFY initialsChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    // The theme's brightness: the circle's fill, the initials' colour and font follow it (read here
    // rather than bound colour by colour, which costs more than drawing them).
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
    Q_PROPERTY(bool hasAddress READ hasAddress NOTIFY imageUrlChanged)
    Q_PROPERTY(bool showsInitials READ showsInitials NOTIFY showsChanged)
    Q_PROPERTY(bool showsPicture READ showsPicture NOTIFY showsChanged)

public:
    explicit RoundAvatar(QQuickItem* parent = nullptr);

    QVariant imageUrl() const { return imageUrl_; }
    void setImageUrl(const QVariant& imageUrl);
    QString initials() const { return initials_; }
    void setInitials(const QString& initials);
    qreal radius() const { return radius_; }
    void setRadius(qreal radius);
    bool dark() const { return dark_; }
    void setDark(bool dark);
    // The initials' font for a circle of `radius`: the theme's strong body face, two letters filling
    // the circle as they do in the system's own person pictures, never below the caption's size.
    static QFont initialsFont(qreal radius, bool dark);

    // Whether the address is a non-empty text (it may still fail to load).
    bool hasAddress() const;
    bool showsInitials() const { return !hasAddress() || status() == Error; }
    bool showsPicture() const { return hasAddress() && status() == Ready; }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void imageUrlChanged();
    void initialsChanged();
    void radiusChanged();
    void darkChanged();
    void showsChanged();

private:
    QVariant imageUrl_;
    QString initials_;
    qreal radius_ = 20;
    bool dark_ = false;
};

} // namespace lumora
