-- The merge test shop, made with the sqlite3 command-line tool.
CREATE TABLE customers(id INTEGER PRIMARY KEY, name TEXT NOT NULL, city TEXT, vip BOOLEAN,
                       balance REAL, since DATE, copies INTEGER, logo BLOB);
CREATE TABLE orders(id INTEGER PRIMARY KEY, customer_id INTEGER REFERENCES customers(id),
                    item TEXT, qty INTEGER, price NUMERIC);
INSERT INTO customers VALUES
  (1, 'Zoë Müller', 'Köln', 1, 1234.5, '2024-02-29', 2, X'89504E470D0A1A0A'),
  (2, 'O''Brien; "Bob"', NULL, 0, NULL, NULL, NULL, NULL),
  (3, '東京 商店 😀', 'Tōkyō', 1, -0.25, '1999-12-31', 1, X'00FF00');
INSERT INTO orders VALUES
  (10, 1, 'Tea', 2, 3.5), (11, 1, 'Café crème', 1, 2.25), (12, 3, 'Sushi', 4, 12),
  (13, 3, NULL, NULL, NULL);
