-- The presenter of the returns, as the backup copies report it: tax id and name. This
-- database keeps no presenter apart from the declarants, so the query gives no row.
SELECT PE.NIF AS NIF, PE.NOMBRE AS NOMBRE FROM PERSONAS AS PE WHERE 1 = 0;
