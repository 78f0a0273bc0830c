// The CSV reader of the import over any bytes, read in blocks of any size.
#include "fuzz_support.h"
#include "exchange/data_exchange.h"

#include <QBuffer>

using namespace solario;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    QByteArray bytes = fuzz::Bytes(data + 1, size - 1);
    // The first byte chooses the block size, from 1 to 16, so reads split records at varied
    // offsets; for example, 20 gives 1 + 20 % 16 = 5. The remaining bytes are the file.
    const qint64 block = 1 + data[0] % 16;
    for (TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::ShiftJis}) {
        // Each encoding gets a fresh buffer, so its reader starts at the first byte.
        QBuffer device(&bytes);
        device.open(QIODevice::ReadOnly);
        exchange::CsvReader reader(device, encoding, block);
        exchange::CsvRecord record;
        qint64 line = 0;
        while (reader.Next(record)) {
            // Every record must hold at least one field and a line number greater than the
            // previous record's.
            if (record.fields.isEmpty() || record.line <= line)
                fuzz::Broken("a record without fields, or lines going back");
            line = record.line;
        }
    }
    return 0;
}
