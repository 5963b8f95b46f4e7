#pragma once
// Makes a file unreadable for the test: its permissions are taken away and, when the process
// may read any file (root), that privilege leaves this thread's effective capabilities for the
// object's life. Everything is given back at the end.
#include <QFileDevice>
#include <QString>

namespace koru::teste {

class ArquivoSemLeitura {
public:
    explicit ArquivoSemLeitura(const QString& path);
    ~ArquivoSemLeitura();
    ArquivoSemLeitura(const ArquivoSemLeitura&) = delete;
    ArquivoSemLeitura& operator=(const ArquivoSemLeitura&) = delete;

    // The file cannot be opened for reading now (false on a system that keeps reading it).
    bool ativo() const;

private:
    QString m_path;
    QFileDevice::Permissions m_permissoes;
    bool m_capacidades = false;
    unsigned m_efetivas[2] = {0, 0};
};

} // namespace koru::teste
