-- The declarant list (list definition LST01_ITEM): one row per declarant with its tax id,
-- name and address place.
SELECT DE.NIF AS C010_NIF, PE.NOMBRE AS C020_NOMBRE, PE.MUNICIPIO AS C030_MUNICIPIO,
       PE.PROVINCIA AS C040_PROVINCIA
FROM DECLARANTES AS DE INNER JOIN PERSONAS AS PE ON PE.NIF = DE.NIF;
