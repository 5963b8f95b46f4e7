#pragma once
// The about box: the product, its version and the maker's mark and contact data. Created when
// shown and freed when closed; it keeps itself on the screen.
#include <QDialog>

namespace koru {

class TFormSobre : public QDialog {
    Q_OBJECT
public:
    explicit TFormSobre(QWidget* parent = nullptr);

    // The maker's contact data and web site.
    static const char* const EnderecoWeb;

protected:
    void paintEvent(QPaintEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
};

} // namespace koru
