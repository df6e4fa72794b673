#pragma once

#include <QWidget>

#include "TypesU.h"

// The program's own flat button. (Minimal form; the full themed control
// replaces this.)
class TGButton : public QWidget {
    Q_OBJECT
public:
    explicit TGButton(QWidget* parent = nullptr);

    QString Text() const { return FText; }
    void SetText(const QString& s);
    int Radius() const { return FRadius; }
    void SetRadius(int r);
    bool Down() const { return FDown; }
    void SetDown(bool d);
    bool DownFixing() const { return FDownFixing; }
    void SetDownFixing(bool d);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    QString FText;
    int FRadius = 16;
    bool FDown = false;
    bool FDownFixing = false;
    bool FClick = false;
};
