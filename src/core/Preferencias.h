#pragma once
// The user's preferences as a model object: typed values with change signals. The
// preferences window edits it; every other reader reads it here.
#include <QObject>

namespace koru {

class Preferencias : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Decimais READ Decimais WRITE setDecimais NOTIFY DecimaisChanged)

public:
    // Number of decimals of the values shown and written ("Casas Decimais").
    static constexpr int DecimaisMin = 0;
    static constexpr int DecimaisMax = 6;
    static constexpr int DecimaisPadrao = 2;

    explicit Preferencias(QObject* parent = nullptr);

    // The program's preferences.
    static Preferencias& instance();

    int Decimais() const { return m_decimais; }
    // Kept within DecimaisMin..DecimaisMax; emits DecimaisChanged when the value changes.
    void setDecimais(int n);

signals:
    void DecimaisChanged(int decimais);

private:
    int m_decimais = DecimaisPadrao;
};

} // namespace koru
